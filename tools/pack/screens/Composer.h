#pragma once

#include "tools/pack/screens/Entry.h"
#include "tools/pack/screens/Piece.h"

#include <set>

namespace pack {

class Build;
class Templates;
struct Studio;
struct Template;

// What a list of entries comes to.
struct Composition {
    std::vector<Piece> pieces;
    std::vector<std::pair<std::string, Area>> areas;
    std::map<int, int> values;
};

// Turns the entries of one frame into pieces, areas and frame values, with all templates and groups opened up.
class Composer {
public:
    struct Context {
        Build& build;
        const Studio& studio;
        const Templates& templates;
        std::string animation;
        int row = 0;
        int frame = 0;
        // The time of each frame, on a row whose lines have tracks.
        std::span<const int> keyTimes{};
    };

    explicit Composer(Context context) : m_context(std::move(context)) {}

    Composition compose(const std::vector<Entry>& entries);

    // Whether a line that starts with this word says what to draw, or only changes an inherited line.
    static bool isKind(const std::string& word, const Templates& templates);

private:
    using Reader = void (Composer::*)(Line&, Composition&) const;

    struct Reference {
        std::string animation;
        int row = 0;
        int frame = 0;
    };

    static const std::map<std::string_view, Reader>& readers();

    Composition compose(const Entry& entry);
    bool applies(Line& line) const;
    Composition content(const Entry& entry, Line& line);
    Composition call(const Template& called, Line& line);
    Object readPlacement(Line& line) const;
    Reference resolve(const std::string& reference) const;

    void readImage(Line& line, Composition& into) const;
    void readSvg(Line& line, Composition& into) const;
    void readText(Line& line, Composition& into) const;
    void readMarker(Line& line, Composition& into) const;
    void readFill(Line& line, Composition& into) const;
    void readOutline(Line& line, Composition& into) const;
    void readLine(Line& line, Composition& into) const;
    void readFrame(Line& line, Composition& into) const;
    void readPlay(Line& line, Composition& into) const;
    void readParticles(Line& line, Composition& into) const;
    void readArea(Line& line, Composition& into) const;
    void readDigit(Line& line, Composition& into) const;
    void readValues(Line& line, Composition& into) const;
    void readNumberValues(Line& line, Composition& into) const;
    void readRowValues(Line& line, Composition& into) const;
    void readCameraValues(Line& line, Composition& into) const;
    void readSoundValue(Line& line, Composition& into) const;
    void readNumberedValues(Line& line, Composition& into) const;

    void addImage(const std::vector<std::string>& drawings, Line& line, Composition& into) const;
    Object& addShape(ObjectKind kind, Line& line, Composition& into) const;

    Context m_context;
    int m_depth = 0;
};

} // namespace pack
