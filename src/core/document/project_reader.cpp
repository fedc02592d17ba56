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
    ProjectReader(ProjectReadContext& context, ProjectReaderRules rules)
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
        context_.Layout.BuildTextGeometry(record_);
        project_.TextObjects.push_back(record_);
        // A copy of exactly the right size; the working list keeps its capacity for the next one.
        project_.TextObjects.back().Elements = context_.Layout.WorkGeometry();
    }

    Project& Result() { return project_; }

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
            r.Mirror = ToInt32(ParseNumber(value));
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
            e.Kind = KindLineExplicit;
        } else if (key == "ARC_CW") {
            e.Kind = KindArcCW;
        } else if (key == "ARC_CCW") {
            e.Kind = KindArcCCW;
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
        project_.BackgroundDrawing.push_back(e);
    }

    ProjectReadContext& context_;
    ProjectReaderRules rules_;
    Project project_;
    TextObject record_; // the working record: its defaults are the file's defaults
    bool pending_ = false;
    std::string section_;
};

ProjectReadResult NotRead(std::string_view message, std::string description,
                          ProjectReadContext& context, ProjectReaderRules rules) {
    if (rules == ProjectReaderRules::Editor) {
        context.Messages.Warning(ProgramName, std::string(message) + "\r\n\r\n");
    }
    return {ProjectReadOutcome::NotRead, std::move(description)};
}

} // namespace

ProjectReadResult ReadProjectFile(const std::string& path, Project& project,
                                  ProjectReadContext& context, ProjectReaderRules rules) {
    if (!PathExists(path)) {
        return NotRead("Could not open project file!", "no such file", context, rules);
    }
    LineReader reader(path);
    std::string line;
    if (!reader.IsOpen()) {
        return {ProjectReadOutcome::Failed, "the file cannot be opened"};
    }
    if (!reader.Next(line)) {
        return {ProjectReadOutcome::Failed,
                reader.Failed() ? "the file cannot be read" : "the file is empty"};
    }
    if (ToUpperAscii(line).find("VEXOGRAPH") == std::string::npos) {
        return NotRead("Invalid File Format!",
                       "not a project file (no \"Vexograph\" in its first line)", context, rules);
    }
    context.Layout.WorkGeometry().clear();
    ProjectReader projectReader(context, rules);
    try {
        while (reader.Next(line)) {
            projectReader.ReadLine(line);
        }
        if (reader.Failed()) {
            return {ProjectReadOutcome::Failed, "the file cannot be read"};
        }
        projectReader.FinishPending();
    } catch (const std::exception& error) {
        return {ProjectReadOutcome::Failed, error.what()};
    }
    Project& read = projectReader.Result();
    read.ProjectPath = project.ProjectPath;
    read.ProjectModified = project.ProjectModified;
    if (rules == ProjectReaderRules::Conversion) {
        // The conversion neither reads nor empties the background drawing.
        read.BackgroundDrawing = std::move(project.BackgroundDrawing);
        read.ProjectPath = path;
    }
    project = std::move(read);
    if (rules == ProjectReaderRules::Editor) {
        context.ProjectEmptied();
    }
    return {ProjectReadOutcome::Read, {}};
}

} // namespace vexo
