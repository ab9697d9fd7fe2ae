// A printed page as data: texts, rules and filled boxes placed in millimetres from
// the page's top left corner. The program lays a page out once; each face draws it
// with its platform's printing (a printer, a PDF writer, a metafile, the browser), so
// every face prints the same page and its text stays text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dk {

enum class PageAlign : std::uint8_t { Left, Right, Center };

struct PageText {
    double x = 0; // the box the text stands in, on one line (mm)
    double y = 0;
    double w = 0;
    double h = 0;
    std::string text; // UTF-8
    PageAlign align = PageAlign::Left;
    double points = 9; // type size
    bool bold = false;
};

struct PageRule {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    double width = 0.2; // mm
};

struct PageBox {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
    std::uint32_t rgb = 0x808080;
};

// US Letter portrait, in millimetres (a page is A4 unless it is this).
inline constexpr double kLetterWidth = 215.9;
inline constexpr double kLetterHeight = 279.4;

struct Page {
    double width = 210; // A4 portrait
    double height = 297;
    [[nodiscard]] bool IsLetter() const { return width == kLetterWidth && height == kLetterHeight; }
    std::vector<PageText> texts; // in reading order
    std::vector<PageRule> rules;
    std::vector<PageBox> boxes; // drawn before the rules and the texts
};

// What is printed at once: the pages in order, and the title the document carries (a
// PDF's title, the print job's name).
struct Document {
    std::string title;
    std::string fileName; // what a PDF of it is called by default, without ".pdf"
    std::vector<Page> pages;
};

} // namespace dk
