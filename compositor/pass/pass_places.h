// Where the compositing pass finds its files and puts what it paints.
#pragma once

// The pass's files in the working folder.
constexpr char kBackgroundFile[] = "vorla.bmp";
constexpr char kCompositeFile[] = "mid.bmp";

// The opened picture's place in the view (the composite's is kWindowLeft, kWindowTop).
constexpr int kPictureX = 250;
constexpr int kPictureY = 250;

// The readout strip at the client area's top right.
constexpr int kReadoutWidth = 150;
constexpr int kReadoutHeight = 20;
