// Kuno Ferch: creates the game window from its stored layout and runs it.
#include "app/Program.h"
#include "game/Form1.h"
#include "toolkit/application/TApplication.h"

int main() {
  return RunProgram([] {
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
  });
}
