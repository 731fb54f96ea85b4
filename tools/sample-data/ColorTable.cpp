#include "tools/sample-data/SampleWriter.h"

namespace SampleData {
namespace {

// The colour table: a header row, then named colours with the extra columns the
// client carries (three percentages, a number, four flags and a note). "White"
// shows that a built-in colour replaces a file row of its name.
bool WriteColorTable(const std::string& root)
{
    return WriteBytes(root + "/data/colors.tsv",
                      "name\tcolor\tred%\tgreen%\tblue%\tvalue\tflag1\tflag2\tflag3\tflag4\tnote\n"
                      "Sky Blue\t#87ceeb\t53\t81\t92\t1\ttrue\tfalse\tno\t0\tclear skies\n"
                      "navy\t#000080\t0\t0\t50\t2\tyes\tno\toff\t1\t\n"
                      "Rust\tB7410EFF\t72\t25\t5\t3\tf\tt\tn\t2\tthe alpha pair is dropped\n"
                      "white\t#ffffff\t100\t100\t100\t0\t0\t0\t0\t0\treplaced by the built-in white\n");
}

const SampleWriter registration("Data/colors.tsv", &WriteColorTable);

}  // namespace
}  // namespace SampleData
