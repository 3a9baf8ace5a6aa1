#pragma once
// The ladder symbol styles, numbered as the items of View > Edit Mode.

namespace plinkqv {

enum class SymbolStyle : int { Zelmo = 0, Plc = 1, Electrical = 2 };

}  // namespace plinkqv
