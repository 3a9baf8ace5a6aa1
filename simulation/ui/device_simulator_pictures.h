#pragma once
// The device simulator's pictures, drawn rather than loaded: the base unit and the extension
// module of the AC and DC models ("ACModelBase1", "ACModelExt1", "DCModelBase1", "DCModelExt1"),
// an input switch ("I_ON", "I_OFF"), an output lamp ("Q_ON", "Q_OFF") and a supply switch
// ("DC_ON", "AC_ON"), each at the size of the control that shows it.
#include <QImage>
#include <QPixmap>
#include <string>

namespace plinkqv {

// The picture of `key` at `size` pixels; an unknown key gives a null image.
QImage SimulatorPicture(const std::string& key, const QSize& size);

}  // namespace plinkqv
