// The desktop converter.

#include "programs/ombrixgo/ConverterRoot.h"
#include "programs/ombrixgo/EarlyHandOver.h"

#include <QApplication>

int main(int argc, char** argv) {
    // A copy that only passes its command line on ends before the toolkit starts.
    return ombrix::HandOverOrStart(argc, argv, [&argc, argv] {
        QApplication app(argc, argv);
        return ombrix::RunConverter();
    });
}
