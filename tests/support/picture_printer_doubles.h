#pragma once
// The printouts' printer of the started program for tests: it paints nothing and keeps every
// document with the pictures its items name (the printout lets its pictures go after printing).
#include <map>
#include <vector>

#include <QImage>

#include "printing/ui/print_painter.h"

namespace plinkqv::test {

struct RecordingPicturePrinter : PicturePrinter {
    struct Printout {
        PrintDocument document;
        std::map<int, QImage> pictures;
    };
    Result<void, PrintError> Print(const PrintDocument& document) override {
        printed.push_back({.document = document, .pictures = pictures});
        return Ok();
    }
    std::vector<Printout> printed;
};

}  // namespace plinkqv::test
