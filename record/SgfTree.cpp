#include "SgfTree.h"

#include <string_view>
#include <utility>

namespace kadrel {

namespace {

// A UTF-8 byte order mark, which a text may begin with.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

// Reads the first game tree of a text by recursive descent, one function per
// rule of the grammar. Each returns what stops the reading: none when its
// part was read whole.
class TreeReader {
public:
    explicit TreeReader(const QByteArray& text) : text_(text) {}

    SgfLine ReadFirstTree();

private:
    bool AtEnd() const { return position_ >= text_.size(); }
    char Next() const { return text_[position_]; }
    void SkipSpaces();
    // After any white space, whether `c` comes next.
    bool At(char c);
    // After any white space: Truncated at the end of the text, NotAGame when
    // `expected` does not come next.
    std::optional<RecordProblem> Expect(char expected);

    std::optional<RecordProblem> ReadTree(bool onLine, int depth);
    std::optional<RecordProblem> ReadNode(SgfNode& node);
    std::optional<RecordProblem> ReadProperty(SgfProperty& property);
    std::optional<RecordProblem> ReadValue(QByteArray& value);

    const QByteArray& text_;
    qsizetype position_ = 0;
    std::vector<SgfNode> line_;
};

void TreeReader::SkipSpaces() {
    while (!AtEnd() && static_cast<unsigned char>(Next()) <= ' ')
        ++position_;
}

bool TreeReader::At(char c) {
    SkipSpaces();
    return !AtEnd() && Next() == c;
}

std::optional<RecordProblem> TreeReader::Expect(char expected) {
    SkipSpaces();
    if (AtEnd())
        return RecordProblem::Truncated;
    if (Next() != expected)
        return RecordProblem::NotAGame;
    return std::nullopt;
}

SgfLine TreeReader::ReadFirstTree() {
    if (text_.startsWith(ByteOrderMark))
        position_ = static_cast<qsizetype>(ByteOrderMark.size());
    SkipSpaces();
    if (AtEnd())
        return {{}, position_, RecordProblem::EmptyFile};
    std::optional<RecordProblem> problem = Expect('(');
    if (!problem)
        problem = ReadTree(true, 1);
    if (problem)
        return {{}, position_, problem};
    return {std::move(line_), position_, std::nullopt};
}

// GameTree = "(" Node { Node } { GameTree } ")". Its nodes are on the line
// of play when the tree is, and so is its first variation.
std::optional<RecordProblem> TreeReader::ReadTree(bool onLine, int depth) {
    if (depth > MaxTreeDepth)
        return RecordProblem::NotAGame;
    ++position_; // the "("
    if (const auto problem = Expect(';'))
        return problem;
    while (At(';')) {
        SgfNode node;
        if (const auto problem = ReadNode(node))
            return problem;
        if (onLine)
            line_.push_back(std::move(node));
    }
    for (bool first = true; At('('); first = false)
        if (const auto problem = ReadTree(onLine && first, depth + 1))
            return problem;
    // Nothing but the tree's end may follow its variations: no node.
    if (const auto problem = Expect(')'))
        return problem;
    ++position_;
    return std::nullopt;
}

// Node = ";" { Property }: what ends the node is the tree's to read.
std::optional<RecordProblem> TreeReader::ReadNode(SgfNode& node) {
    ++position_; // the ";"
    SkipSpaces();
    while (!AtEnd() && IsUpper(Next())) {
        SgfProperty property;
        if (const auto problem = ReadProperty(property))
            return problem;
        node.append(std::move(property));
        SkipSpaces();
    }
    return std::nullopt;
}

// Property = Identifier Value { Value }.
std::optional<RecordProblem> TreeReader::ReadProperty(SgfProperty& property) {
    while (!AtEnd() && IsUpper(Next()))
        property.ident += text_[position_++];
    if (const auto problem = Expect('['))
        return problem;
    while (At('[')) {
        QByteArray value;
        if (const auto problem = ReadValue(value))
            return problem;
        property.values.append(value);
    }
    return std::nullopt;
}

// Value = "[" text "]", where "\" escapes the next character.
std::optional<RecordProblem> TreeReader::ReadValue(QByteArray& value) {
    ++position_; // the "["
    for (;;) {
        if (AtEnd())
            return RecordProblem::Truncated;
        char c = text_[position_++];
        if (c == ']')
            return std::nullopt;
        if (c == '\\') {
            if (AtEnd())
                return RecordProblem::Truncated;
            c = text_[position_++];
            if (c == '\n' || c == '\r') {
                // A soft line break: "\" and the break are dropped.
                const char pair = c == '\n' ? '\r' : '\n';
                if (!AtEnd() && Next() == pair)
                    ++position_;
                continue;
            }
        }
        value += c;
    }
}

} // namespace

SgfLine ReadFirstLine(const QByteArray& text) {
    return TreeReader(text).ReadFirstTree();
}

} // namespace kadrel
