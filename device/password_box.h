#pragma once
// The numeric password boxes: at most four digits, each shown as "*", in bold 8.25-point Arial.
// Anything else typed or pasted is dropped.
class QLineEdit;

namespace plinkqv {

void MakePasswordBox(QLineEdit* box);

}  // namespace plinkqv
