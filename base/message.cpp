/*
 * Renders messages into German: a literal message gives its text as it is, while a composed one
 * first renders each argument recursively and then fills the places of its German text with them
 * in one pass. Decimal numbers are turned into German text with a comma before they become literal
 * messages.
 */
#include "base/message.h"

#include <cstdio>
#include <utility>

namespace base {

Message::Message(Text text, std::vector<Message> arguments)
    : text_(text), arguments_(std::move(arguments)) {}

Message Message::Literal(std::string text) {
    Message message;
    message.literal_ = std::move(text);
    return message;
}

Message Message::Decimal(std::string german) {
    Message message = Literal(std::move(german));
    message.decimal_ = true;
    return message;
}

Message Decimal(double number) {
    char text[32];
    // Keeps six significant digits: 1355.2 gives "1355.2", which the loop turns into "1355,2".
    std::snprintf(text, sizeof text, "%.6g", number);
    std::string german(text);
    // The C library writes the decimal separator of its locale, a point or a comma.
    for (char& c : german)
        if (c == '.') c = ',';
    return Message::Decimal(std::move(german));
}

Message Literal(long long number) { return Message::Literal(std::to_string(number)); }

std::string Message::German() const {
    if (isLiteral()) return literal_;
    std::vector<std::string> filled;
    filled.reserve(arguments_.size());
    for (const Message& argument : arguments_) filled.push_back(argument.German());
    return FillPlaces(text_.german, filled);
}

std::string FillPlaces(std::string_view format, const std::vector<std::string>& arguments) {
    std::string text;
    text.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char next = i + 1 < format.size() ? format[i + 1] : '\0';
        // Example: with two arguments, "%2" gives place 1 and is filled, while "%3" gives place 2
        // and is copied as it is.
        const auto place = static_cast<std::size_t>(next - '1');
        if (format[i] == '%' && next >= '1' && next <= '9' && place < arguments.size()) {
            text += arguments[place];
            // Skips the digit, so it is not copied after the argument.
            ++i;
        } else {
            text += format[i];
        }
    }
    return text;
}

}  // namespace base
