#include "document/block_records.h"

namespace plinkqv {

std::string_view TimeBaseText(int base) {
    switch (base) {
    case TimerBaseSeconds: return "SEC";
    case TimerBaseMinSec: return "MM:SS";
    case TimerBaseHourMin: return "HH:MM";
    default: return {};
    }
}

}  // namespace plinkqv
