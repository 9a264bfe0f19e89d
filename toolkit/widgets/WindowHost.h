#pragma once
// What a window needs of the program it belongs to: the message loop it
// runs on, the text rasteriser, and the icon of its title bar.
class MessageLoop;
class TextRenderer;
class TIcon;

class WindowHost {
 public:
  WindowHost() = default;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;
  virtual ~WindowHost() = default;

  [[nodiscard]] virtual MessageLoop& Loop() = 0;
  [[nodiscard]] virtual TextRenderer& Text() const = 0;
  // Empty where the program has none.
  [[nodiscard]] virtual const TIcon& Icon() const = 0;
};
