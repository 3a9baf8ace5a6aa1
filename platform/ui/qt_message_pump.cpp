/*
 * Handles the Qt events already waiting, then returns to the caller's work.
 */
#include "platform/ui/qt_message_pump.h"

#include <QCoreApplication>

namespace plinkqv {

void QtMessagePump::PumpMessages() { QCoreApplication::processEvents(); }

}  // namespace plinkqv
