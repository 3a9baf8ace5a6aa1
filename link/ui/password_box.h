#pragma once
// A four-digit password box, the one rule of the password prompt and of the device utilities'
// boxes: each digit shown as "*", at most four, and a typed or pasted change that is not digits
// refused whole.
class QLineEdit;

namespace plinkqv {

void MakePasswordBox(QLineEdit* box);

}  // namespace plinkqv
