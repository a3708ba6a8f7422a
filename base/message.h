#pragma once
// A message for the user, kept in a form the window and the command line can show in the
// language of the interface.  Its text is German, with the places %1 .. %9 that its arguments
// fill; each argument is literal (a path, a number, a name as given), shown as it is, or a
// message of its own, such as the system's reason.  German() is the message in German.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// A German text the translation tools know, by its context and text.
struct Text {
    const char* context;
    const char* german;
};

// Marks a German text for the translation tools: lupdate reads it as QT_TRANSLATE_NOOP.
#define GERMAN_TEXT(context, text) (::base::Text{context, text})

class Message {
public:
    Message(Text text, std::vector<Message> arguments = {});

    // Text shown as it is in every language.
    static Message Literal(std::string text);

    // A number shown with the decimal separator of the interface's language: german is its
    // German form, with a decimal comma ("1355,2").
    static Message Decimal(std::string german);

    bool isLiteral() const { return !text_.german; }
    bool isDecimal() const { return decimal_; }
    Text text() const { return text_; }
    const std::string& literal() const { return literal_; }
    const std::vector<Message>& arguments() const { return arguments_; }

    std::string German() const;

private:
    Message() = default;

    Text text_{nullptr, nullptr};
    std::string literal_;
    bool decimal_ = false;
    std::vector<Message> arguments_;
};

inline Message Literal(std::string text) { return Message::Literal(std::move(text)); }
Message Literal(long long number);
// A number with up to six significant digits, as Message::Decimal: "1355,2" in German.
Message Decimal(double number);

// The format with each place %1 .. %9 replaced by its argument, in one pass, so that an
// argument holding "%1" stays as it is.  A place without an argument stays as it is.
std::string FillPlaces(std::string_view format, const std::vector<std::string>& arguments);

}  // namespace base
