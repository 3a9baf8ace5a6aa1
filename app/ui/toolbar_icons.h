#pragma once

#include <QIcon>

#include <string>

namespace plinkqv {

// The 16x16 picture of a toolbar image key ("New", "Open", ..., "Help"), and the window icon
// under "PlinkQv". An empty or unknown key gives a null icon, so a button without a picture
// simply shows none.
QIcon ToolbarIcon(const std::string& key);

}  // namespace plinkqv
