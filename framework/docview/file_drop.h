// Files dropped on a main window open as File > Open opens them.
#pragma once

class QWidget;

void InstallFileDrop(QWidget* window);
