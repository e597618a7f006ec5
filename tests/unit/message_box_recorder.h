// Records every message box shown while it lives, instead of showing it. Restores the sink it
// replaced when it goes. An optional callback runs while each box is "open", after the text is
// recorded, so a test can act as if during a modal box (for example, enter a paint pass again).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/message_box.h"

class MessageBoxRecorder {
public:
    using WhileOpen = std::function<void(const char* text)>;

    explicit MessageBoxRecorder(WhileOpen while_open = {})
        : while_open_(std::move(while_open)), previous_(SetMessageBoxSink([this](const char* text) {
              texts_.emplace_back(text);
              if (while_open_)
                  while_open_(text);
              return IDOK;
          })) {}

    ~MessageBoxRecorder() { SetMessageBoxSink(std::move(previous_)); }

    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    // The texts in the order the boxes opened.
    const std::vector<std::string>& texts() const { return texts_; }
    void Clear() { texts_.clear(); }

private:
    std::vector<std::string> texts_;
    WhileOpen while_open_;
    MessageBoxSink previous_;
};
