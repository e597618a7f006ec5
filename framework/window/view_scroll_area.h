// The scroll bars around a window's surface: a QAbstractScrollArea whose viewport is the
// surface's widget. The bars show the window's scroll position in device pixels; moving them
// scrolls the window.
#pragma once

class CWnd;
class QAbstractScrollArea;
class QWidget;

QAbstractScrollArea* NewViewScrollArea(CWnd* wnd, QWidget* surface, QWidget* parent);
