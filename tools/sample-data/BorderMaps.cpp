#include "tools/sample-data/SampleWriter.h"

namespace SampleData {
namespace {

// The border map of a full-size screen: a frame of metal tiles with an opening at the
// top for the title, written with Windows line ends as the game's files are, in a
// folder whose case differs from the paths the screens use
// ("data\Interface\defs\default.def").
constexpr const char* kDefaultMap = "BCCCCCC...CCCCCCD\r\n"
                                    "E...............F\r\n"
                                    "E...............F\r\n"
                                    "E...............F\r\n"
                                    "E...............F\r\n"
                                    "E.......K.......F\r\n"
                                    "E.......L.......F\r\n"
                                    "E...............F\r\n"
                                    "E...............F\r\n"
                                    "E...............F\r\n"
                                    "E...............F\r\n"
                                    "GHHHHHHHHHHHHHHHI\r\n";

bool WriteBorderMaps(const std::string& root)
{
    return WriteBytes(root + "/data/interface/Defs/default.def", kDefaultMap);
}

const SampleWriter registration("data/interface/Defs", &WriteBorderMaps);

}  // namespace
}  // namespace SampleData
