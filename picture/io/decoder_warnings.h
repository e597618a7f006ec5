// The warnings that Qt's JPEG reader passes on from libjpeg through Qt's message handler
// ("Corrupt JPEG data: bad Huffman code", "Premature end of JPEG file"): kept, while a reader call
// runs, for the decoder to name, instead of going to standard error.
#pragma once

#include <string>

class DecoderWarnings {
public:
    // Keeps the JPEG reader's messages of this thread in *first (the first corruption warning
    // only; other messages of that reader are dropped) until destroyed. Others go on as before.
    explicit DecoderWarnings(std::string* first);
    ~DecoderWarnings();
    DecoderWarnings(const DecoderWarnings&) = delete;
    DecoderWarnings& operator=(const DecoderWarnings&) = delete;

private:
    std::string* outer_;
};
