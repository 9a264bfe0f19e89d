// Binds the names in Form1's stored layout to TForm1's members and handlers,
// and registers the layout for the class.
#include "game/Form1.h"
#include "toolkit/layout/FormBinder.h"
#include "toolkit/layout/FormLayouts.h"
#include "toolkit/layout/LayoutReader.h"
#include "toolkit/graphics/Resources.h"

namespace {

using Table = MethodTable<TForm1>;

// Built on the first call and shared by later ones. The strings must match the names in the stored
// layout, so renaming a member here must leave its string alone. FormKeyDown has a list of its own
// because its signature also takes the key and shift state.
const Table& Form1Table() {
  static const Table table(
      {
          Table::Member("Image2", &TForm1::Image2),
          Table::Member("Image3", &TForm1::Image3),
          Table::Member("Image4", &TForm1::Image4),
          Table::Member("Image5", &TForm1::Image5),
          Table::Member("Image6", &TForm1::Image6),
          Table::Member("Timer1", &TForm1::Timer1),
          Table::Member("Label1", &TForm1::Label1),
          Table::Member("ProgressBar1", &TForm1::ProgressBar1),
          Table::Member("Image1", &TForm1::Image1),
      },
      {
          {"Image2Click", &TForm1::Image2Click},
          {"Image3Click", &TForm1::Image3Click},
          {"Image4Click", &TForm1::Image4Click},
          {"Image5Click", &TForm1::Image5Click},
          {"Timer1Timer", &TForm1::Timer1Timer},
          {"FormActivate", &TForm1::FormActivate},
      },
      {
          {"FormKeyDown", &TForm1::FormKeyDown},
      });
  return table;
}

// Constructed during static initialisation, which registers the function under the class name. The
// resource is looked up only when that function runs, and its length is passed along, so the text
// needs no closing zero.
const FormLayoutRegistration kRegistration(TForm1::ClassName, [](TForm& form) {
  const auto data = FindResource("TFORM1");
  ReadLayout(form, {reinterpret_cast<const char*>(data.data()), data.size()}, Form1Table());
});

}  // namespace
