// Shows the Kemdial window once and prints the description it returns.
#include <kemdial.h>

#include <iostream>
#include <string>

int main()
{
    // A copy, since the library's text lasts only until its next call: Windows-1251 bytes.
    const std::string description = ShowMyDialog();
    std::cout << description << '\n';
}
