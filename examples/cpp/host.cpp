// Shows the Kemdial window once and prints the description it returns, in the encoding of the
// caller's locale.
#include <kemdial.h>

#include <iconv.h>
#include <langinfo.h>

#include <clocale>
#include <iostream>
#include <stdexcept>
#include <string>

// The Windows-1251 text in the locale's encoding (UTF-8 on most systems); a character the
// locale cannot hold becomes the nearest one, or "?".
std::string toLocale(std::string text)
{
    const iconv_t convert = iconv_open((nl_langinfo(CODESET) + std::string("//TRANSLIT")).c_str(), "WINDOWS-1251");
    if (convert == iconv_t(-1))
        throw std::runtime_error("no conversion from Windows-1251 to the locale's encoding");
    std::string converted(4 * text.size(), '\0');
    char *in = text.data(), *out = converted.data();
    std::size_t inLeft = text.size(), outLeft = converted.size();
    const std::size_t done = iconv(convert, &in, &inLeft, &out, &outLeft);
    iconv_close(convert);
    if (done == std::size_t(-1))
        throw std::runtime_error("the description does not convert to the locale's encoding");
    converted.resize(converted.size() - outLeft);
    return converted;
}

int main()
{
    std::setlocale(LC_ALL, "");
    // A copy, since the library's text lasts only until its next call.
    const std::string description = ShowMyDialog();
    std::cout << toLocale(description) << '\n';
}
