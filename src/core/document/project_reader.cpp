// Reads project files into a new Project: sections, "Key = value" lines with the character after
// the "=" skipped, the working record carried from object to object, and the drawing lines.
#include <exception>
#include <string_view>
#include <utility>

#include "core/common/number_format.h"
#include "core/common/number_runs.h"
#include "core/common/paths.h"
#include "core/common/text.h"
#include "core/common/text_file.h"
#include "core/document/project_file.h"
#include "core/fonts/font_library.h"

namespace vexo {

namespace {

constexpr std::string_view ProgramName = "Vexograph";

class ProjectReader {
public:
    ProjectReader(const ProjectReadContext& context, ProjectReaderRules rules)
        : context_(context), rules_(rules) {}

    // Applies one line after the first; throws on a value out of range.
    void ReadLine(const std::string& line) {
        const std::string upper = ToUpperAscii(line);
        if (!upper.empty() && upper.front() == '[') {
            FinishPending();
            if (rules_ == ProjectReaderRules::Conversion) {
                pending_ = upper == "[TEXT OBJECT]";
            } else {
                section_.clear();
                for (char c : upper) {
                    if (c != '[' && c != ']') {
                        section_.push_back(c);
                    }
                }
            }
        }
        const std::size_t equals = upper.find('=');
        if (equals == std::string::npos) {
            return;
        }
        const std::string key = TrimBlanks(std::string_view(upper).substr(0, equals));
        // The character right after the "=" is skipped whatever it is (normally a blank).
        const std::string_view value = equals + 2 <= line.size()
                                           ? std::string_view(line).substr(equals + 2)
                                           : std::string_view();
        if (rules_ == ProjectReaderRules::Conversion) {
            ApplyTextKey(key, value);
        } else if (section_ == "TEXT OBJECT") {
            if (ApplyTextKey(key, value)) {
                pending_ = true;
            }
        } else if (section_ == "DRAWING") {
            ApplyDrawingKey(key, upper);
        }
    }

    void FinishPending() {
        if (!pending_) {
            return;
        }
        pending_ = false;
        project_.TextObjects.push_back(record_);
    }

    Project& Records() {
        project_.BackgroundDrawing = std::move(background_);
        background_.clear();
        return project_;
    }

private:
    // True for the keys of a text object.
    bool ApplyTextKey(const std::string& key, std::string_view value) {
        TextObject& r = record_;
        if (key == "TEXT") {
            std::string_view text = value;
            const bool longEnough = text.size() > 1;
            if (longEnough && text.front() == '"') {
                text.remove_prefix(1);
            }
            if (longEnough && !text.empty() && text.back() == '"') {
                text.remove_suffix(1);
            }
            r.Text = DecodeCaretM(text);
        } else if (key == "FONT") {
            r.Font = ResolveStoredFont(std::string(value));
            // Only a font of another name stands in for the project's: the same file found in
            // another folder is the user's font.
            r.MissingFont = ToUpperAscii(GetFileName(r.Font)) != ToUpperAscii(GetFileName(value))
                                ? std::string(value)
                                : std::string();
        } else if (key == "HEIGHT") {
            r.Height = ParseNumber(value);
        } else if (key == "X LOCATION") {
            r.XLocation = ParseNumber(value);
        } else if (key == "Y LOCATION") {
            r.YLocation = ParseNumber(value);
        } else if (key == "ANGLE") {
            r.Angle = ParseNumber(value);
        } else if (key == "ARC RADIUS") {
            r.Radius = ParseNumber(value);
        } else if (key == "ON ARC") {
            r.OnArc = ParseNumber(value) != 0 ? FlagOn : FlagOff;
        } else if (key == "ARC CCW") {
            r.ArcCCW = ParseNumber(value) != 0 ? FlagOn : FlagOff;
        } else if (key == "TEXT ALIGNMENT") {
            r.Align = ToInt32(ParseNumber(value));
        } else if (key == "LINE SPACING") {
            r.vSpacing = ToInt32(ParseNumber(value));
        } else if (key == "SPACING") {
            r.Spacing = ToInt32(ParseNumber(value));
        } else if (key == "SCALING") {
            r.Scaling = ToInt32(ParseNumber(value));
        } else if (key == "MIRROR") {
            r.Mirror = static_cast<TextMirror>(ToInt32(ParseNumber(value)));
        } else {
            return false;
        }
        return true;
    }

    std::string ResolveStoredFont(const std::string& stored) const {
        if (stored.empty()) {
            return DefaultFontPath(context_.ProgramFolder);
        }
        if (PathExists(stored)) {
            return stored;
        }
        return ResolveFontPath(context_.FontFiles, context_.ProgramFolder, stored);
    }

    void ApplyDrawingKey(const std::string& key, std::string_view upper) {
        GeoElement e;
        if (key == "LINE") {
            e.Kind = ElementKind::Line;
        } else if (key == "ARC_CW") {
            e.Kind = ElementKind::ArcCW;
        } else if (key == "ARC_CCW") {
            e.Kind = ElementKind::ArcCCW;
        } else {
            return;
        }
        // The keys hold no number characters, so the first run is the first number after "=".
        NumberRuns numbers(upper);
        e.StartPt.X = numbers.Next();
        e.StartPt.Y = numbers.Next();
        e.EndPt.X = numbers.Next();
        e.EndPt.Y = numbers.Next();
        if (IsArc(e)) {
            e.CenterPt.X = numbers.Next();
            e.CenterPt.Y = numbers.Next();
        }
        background_.push_back(e);
    }

    const ProjectReadContext& context_;
    ProjectReaderRules rules_;
    Project project_;
    GeometryList background_; // shared as one list once read
    TextObject record_;       // the working record: its defaults are the file's defaults
    bool pending_ = false;
    std::string section_;
};

// A missing file or a foreign first line: shown to the user with the editor's rules.
Status NotRead(StatusKind kind, std::string_view message, std::string description,
               const std::string& path, const ProjectReadContext& context,
               ProjectReaderRules rules) {
    if (rules == ProjectReaderRules::Editor) {
        context.Messages.Warning(ProgramName, std::string(message) + "\r\n\r\n");
    }
    return Status::Fail(kind, std::move(description), path);
}

// Reads the open lines; path names the project and its failures.
Result<Project> ReadLines(LineReader& reader, const std::string& path,
                          const ProjectReadContext& context, ProjectReaderRules rules) {
    std::string line;
    if (!reader.Next(line)) {
        return Status::Fail(StatusKind::Input,
                            reader.Failed() ? "the file cannot be read" : "the file is empty",
                            path);
    }
    if (ToUpperAscii(line).find("VEXOGRAPH") == std::string::npos) {
        return NotRead(StatusKind::Unsupported, "Invalid File Format!",
                       "not a project file (no \"Vexograph\" in its first line)", path, context,
                       rules);
    }
    ProjectReader projectReader(context, rules);
    try {
        while (reader.Next(line)) {
            projectReader.ReadLine(line);
        }
        if (reader.Failed()) {
            return Status::Fail(StatusKind::Input, "the file cannot be read", path);
        }
        projectReader.FinishPending();
    } catch (const std::exception& error) {
        return Status::Fail(StatusKind::Input, error.what(), path);
    }
    Project read = std::move(projectReader.Records());
    read.ProjectPath = path;
    return read;
}

} // namespace

Result<Project> ReadProjectFile(const std::string& path, const ProjectReadContext& context,
                                ProjectReaderRules rules) {
    if (!PathExists(path)) {
        return NotRead(StatusKind::NotFound, "Could not open project file!", "no such file", path,
                       context, rules);
    }
    LineReader reader(path);
    if (!reader.IsOpen()) {
        return Status::Fail(StatusKind::Input, "the file cannot be opened", path);
    }
    return ReadLines(reader, path, context, rules);
}

Result<Project> ReadProjectBytes(std::string_view bytes, const std::string& path,
                                 const ProjectReadContext& context, ProjectReaderRules rules) {
    LineReader reader(BytesInMemory{bytes});
    return ReadLines(reader, path, context, rules);
}

} // namespace vexo
