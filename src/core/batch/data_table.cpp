#include "core/batch/data_table.h"

#include <algorithm>
#include <csv.h>
#include <optional>
#include <system_error>

#include "core/common/cp1252.h"
#include "core/common/number_format.h"
#include "core/common/text_file.h"

namespace vexo {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Every line break (CR LF, LF or CR) becomes CR LF.
std::string WithCRLF(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\r' || value[i] == '\n') {
            out += "\r\n";
            if (value[i] == '\r' && i + 1 < value.size() && value[i + 1] == '\n') {
                ++i;
            }
        } else {
            out += value[i];
        }
    }
    return out;
}

// What libcsv's callbacks build, row by row. The first failure stops the collection; the parse
// loop then ends at the next chunk.
struct Collector {
    bool Utf8 = false;
    DataTable Table;
    std::vector<std::string> Row;
    bool HaveHeader = false;
    std::size_t Values = 0;
    Status Outcome;

    std::string Where() const {
        if (!HaveHeader) {
            return "header row";
        }
        std::string where =
            "row " + FormatInteger(static_cast<long long>(Table.Records.size() + 1));
        if (Row.size() < Table.Columns.size()) {
            where += ", column \"" + Table.Columns[Row.size()] + "\"";
        }
        return where;
    }

    void Fail(const std::string& reason) {
        if (Outcome) {
            Outcome = Status::Fail(StatusKind::Input, Where() + ": " + reason);
        }
    }

    std::optional<std::string> ToCp1252(std::string_view raw) {
        if (!Utf8) {
            return WithCRLF(raw);
        }
        std::string out;
        out.reserve(raw.size());
        std::size_t i = 0;
        while (i < raw.size()) {
            const char32_t cp = *NextUtf8CodePoint(raw, i); // the whole input was checked
            const std::optional<char> byte = Cp1252ByteOf(cp);
            if (!byte) {
                Fail("the character " + CodePointName(cp) +
                     " cannot be written in Windows-1252, the code page of projects");
                return std::nullopt;
            }
            out += *byte;
        }
        return WithCRLF(out);
    }

    void AddValue(std::string_view raw) {
        if (!Outcome) {
            return;
        }
        if (++Values > MostDataValues) {
            Fail("the data file holds more than " + FormatInteger(MostDataValues) + " values");
            return;
        }
        if (HaveHeader && Row.size() >= Table.Columns.size()) {
            Fail("more values than the header row has columns (" +
                 FormatInteger(static_cast<long long>(Table.Columns.size())) + ")");
            return;
        }
        std::optional<std::string> value = ToCp1252(raw);
        if (value) {
            Row.push_back(std::move(*value));
        }
    }

    void EndRow() {
        if (!Outcome) {
            return;
        }
        if (!HaveHeader) {
            for (std::size_t i = 0; i < Row.size(); ++i) {
                if (std::find(Row.begin(), Row.begin() + static_cast<std::ptrdiff_t>(i), Row[i]) !=
                    Row.begin() + static_cast<std::ptrdiff_t>(i)) {
                    Fail("two columns are named \"" + Row[i] + "\"");
                    return;
                }
            }
            Table.Columns = std::move(Row);
            HaveHeader = true;
        } else if (Row.size() < Table.Columns.size()) {
            Fail("fewer values (" + FormatInteger(static_cast<long long>(Row.size())) +
                 ") than the header row has columns (" +
                 FormatInteger(static_cast<long long>(Table.Columns.size())) + ")");
            return;
        } else {
            Table.Records.push_back(std::move(Row));
        }
        Row.clear();
    }
};

void OnValue(void* bytes, std::size_t size, void* collector) {
    static_cast<Collector*>(collector)->AddValue(
        std::string_view(static_cast<const char*>(bytes), bytes == nullptr ? 0 : size));
}

void OnRowEnd(int, void* collector) {
    static_cast<Collector*>(collector)->EndRow();
}

// RFC 4180 keeps blanks around values; libcsv would trim them by default.
int NoBlanks(unsigned char) {
    return 0;
}

// Owns a libcsv parser so that it is freed on every path.
class CsvParser {
public:
    CsvParser() { ok_ = csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI) == 0; }
    ~CsvParser() { csv_free(&parser_); }
    CsvParser(const CsvParser&) = delete;
    CsvParser& operator=(const CsvParser&) = delete;
    bool Ok() const { return ok_; }
    csv_parser* Get() { return &parser_; }

private:
    csv_parser parser_{};
    bool ok_ = false;
};

} // namespace

Result<DataTable> ParseDataTable(std::string_view bytes) {
    if (bytes.size() > LargestDataFileBytes) {
        return Status::Fail(StatusKind::Input, "the data file is larger than 16 MiB");
    }
    Collector collector;
    if (bytes.starts_with(ByteOrderMark)) {
        bytes.remove_prefix(ByteOrderMark.size());
        collector.Utf8 = true;
    }
    collector.Utf8 = collector.Utf8 || IsUtf8(bytes);
    if (collector.Utf8 && !IsUtf8(bytes)) {
        return Status::Fail(StatusKind::Input,
                            "the data file begins as UTF-8 but holds bytes that are not UTF-8");
    }

    CsvParser parser;
    if (!parser.Ok()) {
        return Status::Fail(StatusKind::Input, "the CSV parser cannot start");
    }
    csv_set_space_func(parser.Get(), NoBlanks);
    // Chunks let a failure end the parse early instead of collecting nothing to the end.
    constexpr std::size_t Chunk = 64 * 1024;
    for (std::size_t at = 0; at < bytes.size() && collector.Outcome; at += Chunk) {
        const std::size_t size = std::min(Chunk, bytes.size() - at);
        if (csv_parse(parser.Get(), bytes.data() + at, size, OnValue, OnRowEnd, &collector) !=
            size) {
            collector.Fail("a quote out of place (a quoted value must be closed and its quotes "
                           "doubled)");
        }
    }
    if (collector.Outcome && csv_fini(parser.Get(), OnValue, OnRowEnd, &collector) != 0) {
        collector.Fail("a quoted value is not closed at the end of the file");
    }
    if (!collector.Outcome) {
        return collector.Outcome;
    }
    if (!collector.HaveHeader) {
        return Status::Fail(StatusKind::Input, "the data file has no header row");
    }
    return std::move(collector.Table);
}

Result<DataTable> ReadDataTable(const std::string& path) {
    const CappedFileRead read = ReadFileBytesUpTo(path, LargestDataFileBytes);
    switch (read.Fault) {
    case FileReadFault::None:
        break;
    case FileReadFault::Missing:
        return Status::Fail(StatusKind::NotFound, "no such file", path);
    case FileReadFault::CannotOpen:
        return Status::Fail(StatusKind::Input, std::generic_category().message(read.OpenError),
                            path);
    case FileReadFault::Unreadable:
        return Status::Fail(StatusKind::Input, "cannot be read", path);
    case FileReadFault::TooLarge:
        return Status::Fail(StatusKind::Input, "the data file is larger than 16 MiB", path);
    }
    const std::string& bytes = read.Bytes;
    Result<DataTable> table = ParseDataTable(bytes);
    if (!table) {
        return table.Error().WithFile(path);
    }
    return table;
}

} // namespace vexo
