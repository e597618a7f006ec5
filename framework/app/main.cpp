// The process entry point of a program built on the framework.
#include "framework/app/win_main.h"

int main(int argc, char** argv) {
    return AfxWinMain(argc, argv);
}
