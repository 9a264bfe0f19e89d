#pragma once
// Reads a form's stored layout, a text of blocks:
//
//   Form1: TForm1          the form itself, then its components in stream order
//     Caption = 'Kuno Ferch'
//     OnKeyDown = FormKeyDown
//   Image1: TImage
//     Left = 0
//
// A line "Name: Class" creates a component of that class, owned by the form
// and bound to the form's member of that name; each indented line
// "Property = value" is applied in order. Values are numbers, 'texts' (a
// doubled ' stands for one) or names: True/False, colours, handlers, and
// built-in pictures. Lines starting with # are comments.
// Any unknown class, property, member or handler is an EReadError naming it.
#include <string_view>

class FormBinder;
class TForm;

void ReadLayout(TForm& form, std::string_view text, const FormBinder& binder);
