// TMessageForm: a message box made of the framework's own controls: the text word-wrapped (scrolled when
// long), and the buttons the flags ask for (OK, OK and Cancel, Yes and No), the default one focused, Enter
// for it, Escape for Cancel (OK when it is the only button), Alt and the underlined letter for each.
// ShowMessageForm shows one modally, centred over the main form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/vcl/Forms.h"

namespace platform {

class TButton;
class TMessageText;

class TMessageForm : public TForm {
 public:
  TMessageForm(TComponent* owner, const std::string& text, const std::string& caption, uint32_t flags);

  const std::vector<TButton*>& Buttons() const { return FButtons; }
  TButton* DefaultButton() const { return FDefault; }
  TMessageText& Text() const { return *FText; }
  // The box's answer (IDOK, IDCANCEL, IDYES, IDNO) once its modal run has ended: a box closed without a
  // button answers Cancel where it has one, otherwise what its escape answers (OK, or No).
  int Answer() const;

 private:
  TMessageText* FText = nullptr;
  std::vector<TButton*> FButtons;
  TButton* FDefault = nullptr;
  uint32_t FFlags = 0;
};

// Shows the box modally over the application's windows and gives its answer.
int ShowMessageForm(const std::string& text, const std::string& caption, uint32_t flags);

}  // namespace platform
