#pragma once
// Screen objects that react to their buttons compare the pressed button with their own.
namespace eng {
class Button;
}

class IButton {
 public:
  virtual ~IButton() = default;
  virtual void SetButton(eng::Button* _button) = 0;
};

// Binds a button's press to an object's SetButton with that button.
void BindButton(eng::Button* button, IButton* owner);
