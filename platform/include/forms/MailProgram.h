#pragma once

class QString;

namespace forms {

// Opens the user's mail program on a new message to the address. Every
// character but letters, digits, "-._~" and "@" is encoded, so an address can
// not add recipients, a subject or other headers. When no mail program starts,
// says so in the two-line message "Email Program not found".
void openMailProgram(const QString &address);

} // namespace forms
