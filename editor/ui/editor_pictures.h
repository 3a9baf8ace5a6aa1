#pragma once
// The editor's own pictures: the coil-function pictures shown in coil cells and the mouse
// pointers that announce what a click on a cell will do.
#include <string>

#include <QCursor>
#include <QImage>

namespace plinkqv {

// The picture of a coil-function key ("IMG_148" ...); a null image for a key without one.
QImage CoilFunctionPicture(const std::string& key);

// The pointer of a key ("Arrow", "Properties", "Arrow Coil", "Arrow Contact", "Vertical Line",
// "Horizontal Line", "Arrow Not Allowed"); the plain arrow for any other key.
QCursor CellCursor(const std::string& key);

}  // namespace plinkqv
