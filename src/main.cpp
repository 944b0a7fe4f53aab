// Shows the function template sum at three types and writes a fixed report.

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "sum.hpp"

int main()
{
    // Every line of the report is followed by a blank line.
    const std::string eol = "\n\n";

    std::cout << "Working With Templates" << eol;

    const int i = sum(4, 5);
    std::cout << "Your sum for two integers is : " << i << eol;

    const double d = sum(5.5, 6.5);
    std::cout << "Your sum for two doubles is : " << d << eol;

    const std::string fName = "Kavro ";
    const std::string lName = "Tendil";
    const std::string s = sum(fName, lName);
    std::cout << "Your full name is  : " << s << eol;

    // The report only counts once it has left the process: a full disk or a
    // closed standard output must not end in a successful exit. The stream
    // keeps no reason of its own; errno usually holds the failed write's, but
    // nothing promises it, and a zero would read as "Success".
    // The line is made whole first and written in one insertion, which the
    // unbuffered standard error passes on as one write: another process
    // writing to the same standard error cannot split it.
    if (!std::cout.flush()) {
        const int reason = errno;
        std::string message = "sum-demo: write error";
        if (reason != 0) {
            message += ": ";
            message += std::strerror(reason);
        }
        message += '\n';
        std::cerr << message;
        return EXIT_FAILURE;
    }
    return 0;
}
