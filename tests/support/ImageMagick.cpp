/*
 * Finds out whether the `convert` in PATH is ImageMagick's by running it with -version, and keeps
 * the resulting text for later callers.
 */
#include "tests/support/ImageMagick.h"

#include "tests/support/ChildProcess.h"

namespace KvTest {
namespace {

std::string FindImageMagickProblem()
{
    const std::string path = FindProgram("convert");
    if (path.empty())
        return "ImageMagick's convert is not installed (scripts/install.sh installs imagemagick)";
    std::string version;
    const bool answered = RunProgram({path, "-version"}, version);
    if (answered && version.starts_with("Version: ImageMagick "))
        return {};
    // Without a newline, find gives npos and substr keeps the whole output.
    const std::string firstLine = version.substr(0, version.find('\n'));
    return "the convert at " + path + " is not ImageMagick's: \"convert -version\" "
           + (answered ? "answered \"" + firstLine + "\"" : std::string("failed"))
           + " (scripts/install.sh installs imagemagick; a convert earlier in PATH hides it)";
}

}  // namespace

const std::string& ImageMagickProblem()
{
    // A function-local static is initialised on the first call only, so later calls start no
    // program.
    static const std::string problem = FindImageMagickProblem();
    return problem;
}

}  // namespace KvTest
