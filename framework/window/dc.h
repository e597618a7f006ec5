// Device contexts: drawing on a window's surface (paint and client-area DCs) or on a printer
// page through a QPainter. A fresh DC has the default state: the system font, black text on an
// opaque white background. On a page, positions are the view's pixels as a 96 dpi screen shows
// them: the page's resolution scales them and the system font keeps its size in points. Pictures
// are scaled by the print zoom besides, each drawn as one image, never smoothed; a page that
// shrinks what does not fit it (PageFit) lays them out once all are drawn (EndPage).
#pragma once

#include <QFont>
#include <QRectF>
#include <QRegion>
#include <cstdint>
#include <vector>

#include "framework/core/afx_types.h"
#include "framework/window/backdrop.h"
#include "framework/window/page_fit.h"
#include "framework/window/view_scale.h"

class CWnd;
class QPainter;
class QImage;

class CDC {
public:
    // Draws on wnd's surface, clipped to clip (client coordinates) and the client area.
    CDC(CWnd* wnd, const QRegion& clip);
    // Draws through painter (a printer page), on behalf of wnd; pictures at picture_zoom times
    // their size on a 96 dpi screen. With PageFit::kShrinkToPage nothing reaches the page before
    // EndPage, which shrinks the pictures to the page when they do not fit it at that size.
    CDC(QPainter* painter, CWnd* wnd, double picture_zoom = 1.0,
        PageFit fit = PageFit::kActualSize);
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Positions are view coordinates: a window's DC maps them onto its surface through the
    // window's scroll position and scale (see view_scale.h), so every view pixel covers a whole
    // square of device pixels, or every n-th one a device pixel. Text is placed in client
    // coordinates (logical pixels): readouts stay where they are however the view is scrolled or
    // zoomed. A printer's DC draws in the page's device units.
    // Sets one pixel; positions outside the clip are ignored. Returns the colour set.
    COLORREF SetPixel(int x, int y, COLORREF color);
    // The colour on the surface, or CLR_INVALID outside the client area or on a printer.
    COLORREF GetPixel(int x, int y) const;
    // The colour that the paints left there before texts covered it: the surface's colour where
    // no text is.
    COLORREF GetPixelBeneathText(int x, int y) const;
    // Sets count pixels of row y from x on, from packed blue-green-red triples; clipped.
    void SetPixelRow(int x, int y, const BYTE* bgr, int count);
    // Sets count pixels of row y at columns x, x + step, x + 2 step, ... from packed triples: the
    // pixels a view zoomed out by step shows of that row; clipped.
    void SetSampledRow(int x, int y, int step, const BYTE* bgr, int count);
    // The same from blue-green-red-alpha quadruples, each mixed by its opacity over the backdrop
    // (exactly, see backdrop.h). On a surface the checkerboard's squares are kCheckSquare logical
    // pixels, counted in device pixels from the view's origin (the picture's top-left corner), so
    // they keep their size at every zoom and scroll with the picture; on a page they are the size
    // a 96 dpi screen shows at the print zoom, at least one picture pixel.
    void SetPixelRowOver(int x, int y, const BYTE* bgra, int count, const Backdrop& backdrop);
    void SetSampledRowOver(int x, int y, int step, const BYTE* bgra, int count,
                           const Backdrop& backdrop);
    // Paints width x height packed triples stored bottom-up, the last row at y.
    void SetPixelsBottomUp(int x, int y, int width, int height, const BYTE* bits);
    // On a page: a picture that owns its pixels (top row first) with its top-left pixel at view
    // position (x, y), drawn or kept for EndPage without a copy. Elsewhere nothing.
    void DrawPicture(int x, int y, const QImage& picture);
    // The bounds of what this DC can draw on: the clip on a surface; on a printer the page, in
    // the units of picture positions.
    void GetClipBox(CRect* rect) const;
    // Takes the view rectangle from left, top up to (not including) right, bottom out of the clip
    // on a surface, so that what is painted there later is painted once; nothing on a printer.
    void ExcludeClipRect(int left, int top, int right, int bottom);
    // Of the view pixels in the clip, only every n-th of every n-th row reaches the surface
    // (zoomed out by a whole n); 1 when every one may.
    int GetViewStep() const { return scale_.mag == 1 ? scale_.min : 1; }
    bool TextOut(int x, int y, const char* text);
    bool TextOut(int x, int y, const char* text, int length);

    // Puts what a page drew on it, at the scale that its pictures, all now known, need to fit
    // the page (see PageFitScale). Nothing to do on a page of actual size or a surface.
    void EndPage();

    bool IsPrinting() const { return painter_ != nullptr; }

    // The paint ends without its result (what it was to show is not whole, or not shown): a
    // window's surface keeps what was drawn and is not painted again until it is invalidated
    // anew; a page is not sent.
    void EndWithoutResult() { without_result_ = true; }
    bool EndedWithoutResult() const { return without_result_; }

    CWnd* GetWindow() const { return wnd_; }

    CDC* const m_hDC = this;

private:
    // Where a picture's pixels from (x, y) on land on the page.
    QRectF PictureRect(int x, int y, int width, int height) const;
    // A picture of the page, whose top-left pixel is at view position (x, y): drawn, or kept
    // (copied) for EndPage.
    void DrawPagePicture(int x, int y, const QImage& image);
    void DrawPageText(int x, int y, const QString& text);
    struct PageItem;

    CWnd* wnd_;
    QPainter* painter_ = nullptr;       // printer pages
    double page_scale_ = 1.0;           // page device units per view pixel
    double picture_scale_ = 1.0;        // the same for pictures: page_scale_ times the print zoom
    bool deferred_ = false;             // the page waits for EndPage
    bool without_result_ = false;       // see EndWithoutResult
    std::vector<PageItem> page_items_;  // what it waits with, in drawing order
    QImage* surface_ = nullptr;         // window surfaces
    QRegion clip_;
    QRect clip_bounds_;
    bool single_rect_clip_ = false;
    QRect touched_;  // bounds of what this DC drew on the surface, presented when it ends
    QFont font_;
    ViewScale scale_;
    QPoint scroll_;  // device pixels
    double ratio_ = 1;

    // The drawing on device pixels (surface coordinates).
    void SetDeviceRow(int x, int y, const BYTE* bgr, int count);
    void SetDevicePixels(int x, int y, int width, int height, const BYTE* bits);
    // A row of view pixels on a scaled surface.
    void SetScaledRow(int x, int y, const BYTE* bgr, int count);
    // View pixels x, x + step, ... of row y from quadruples over the backdrop, on the surface or
    // on a page.
    void SetSurfaceRowOver(long long x, long long y, int step, const BYTE* bgra, int count,
                           const Backdrop& backdrop);
    void SetPageRowOver(int x, int y, int step, const BYTE* bgra, int count,
                        const Backdrop& backdrop);
};

// A DC for a window's paint, clipped to the region being painted.
class CPaintDC : public CDC {
public:
    CPaintDC(CWnd* wnd, const QRegion& region) : CDC(wnd, region) {}
};

// A DC on the whole client area of a window.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
};

using HDC = CDC*;
using HWND = CWnd*;

CWnd* WindowFromDC(HDC dc);

#pragma pack(push, 1)
struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    std::uint16_t biPlanes;
    std::uint16_t biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
};
#pragma pack(pop)

constexpr UINT DIB_RGB_COLORS = 0;
constexpr DWORD SRCCOPY = 0x00CC0020;

// Paints a bottom-up picture of packed 3-byte pixels (blue, green, red; rows of 3 x SrcWidth
// bytes, no padding) unscaled: the bits hold SrcWidth x SrcHeight pixels, of which no more are
// read. The format must say 24 bits and no compression; it is read bytewise, so it may lie at
// any address. Returns the number of rows painted, 0 when nothing could be.
int StretchDIBits(HDC dc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc, int ySrc,
                  int SrcWidth, int SrcHeight, const void* bits, const BITMAPINFO* info, UINT usage,
                  DWORD rop);
