// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/lesson_text.h"

#include "data/cp1252.h"
#include "keyboard/abnt2_layout.h"

#include <QList>
#include <QStringDecoder>

namespace dacilo {
namespace {

// The notes of one kind: the first MaxListedNotes kept, the others counted.
class NoteList {
public:
    NoteList(std::vector<LessonNote>& listed, int& unlisted)
        : listed_(listed), unlisted_(unlisted) {}
    void push_back(LessonNote note) {
        if (listed_.size() < std::size_t(MaxListedNotes)) {
            listed_.push_back(std::move(note));
        } else {
            ++unlisted_;
        }
    }
    bool empty() const { return listed_.empty(); }

private:
    std::vector<LessonNote>& listed_;
    int& unlisted_;
};

// The line of the first carriage return that no line feed follows, or 0. One at the
// very end of the file is taken as the end of its last line.
int loneCarriageReturnLine(const QByteArray& bytes) {
    int line = 1;
    for (qsizetype i = 0; i + 1 < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ++line;
        } else if (bytes[i] == '\r' && bytes[i + 1] != '\n') {
            return line;
        }
    }
    return 0;
}

// One line without its line end. Numbers start at 1 and count blank lines too, so a note points at
// the line an editor shows. validUtf8 is kept apart because bad bytes decode to replacement
// characters, which the text alone cannot tell from typed ones.
struct SourceLine {
    int number = 0;
    QString text;
    bool validUtf8 = true;
};

std::vector<SourceLine> splitLines(const QByteArray& bytes) {
    QByteArray all = bytes;
    if (all.startsWith("\xEF\xBB\xBF")) {
        all.remove(0, 3); // the mark some editors put in front of UTF-8 text
    }
    QList<QByteArray> raw = all.split('\n');
    // Only one empty piece goes, so "a\n\n" keeps its blank second line, and an empty file gives
    // no lines.
    if (!raw.isEmpty() && raw.last().isEmpty()) {
        raw.removeLast(); // the newline that ends the last line
    }
    std::vector<SourceLine> lines;
    lines.reserve(std::size_t(raw.size()));
    int number = 0;
    for (QByteArray& line : raw) {
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        // A new decoder for each line keeps an error from marking the lines after it. Stateless
        // makes a sequence cut off at the end of the line count as an error instead of waiting for
        // more bytes.
        QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        SourceLine l;
        l.number = ++number;
        l.text = decode(line);
        l.validUtf8 = !decode.hasError();
        lines.push_back(std::move(l));
    }
    return lines;
}

bool isBlank(const QString& text) {
    return text.trimmed().isEmpty();
}

QString shownChar(char32_t c) {
    return QString::fromUcs4(&c, 1);
}

// At least four hex digits: a tab gives U+0009, while 0x1F600 keeps its five.
QString codeOf(char32_t c) {
    return QStringLiteral("U+") +
           QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

void checkTextLine(const SourceLine& line, NoteList& problems, NoteList& warnings) {
    if (!line.validUtf8) {
        problems.push_back({line.number, QStringLiteral("a linha não está em UTF-8; grave o "
                                                        "arquivo como texto UTF-8")});
        return;
    }
    const QList<uint> chars = line.text.toUcs4();
    if (chars.size() > qsizetype(TLessonRec::LineCapacity)) {
        problems.push_back(
            {line.number, QStringLiteral("a linha tem %1 caracteres; uma linha de lição tem "
                                         "no máximo %2")
                              .arg(chars.size())
                              .arg(TLessonRec::LineCapacity)});
    }
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        const int column = int(i) + 1;
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
            problems.push_back(
                {line.number, QStringLiteral("caractere de controle %1 na coluna %2; uma linha "
                                             "de lição só tem caracteres que se digitam")
                                  .arg(codeOf(c))
                                  .arg(column)});
        } else if (c > 0xFFFF || !isCp1252(QChar(char16_t(c)))) {
            problems.push_back(
                {line.number, QStringLiteral("o caractere \"%1\" (%2) na coluna %3 não existe "
                                             "no Windows-1252, o código das lições")
                                  .arg(shownChar(c), codeOf(c))
                                  .arg(column)});
        } else if (!wayToType(QChar(char16_t(c)))) {
            warnings.push_back({line.number, QStringLiteral("o caractere \"%1\" na coluna %2 não "
                                                            "se digita no teclado ABNT2")
                                                 .arg(shownChar(c))
                                                 .arg(column)});
        }
    }
    if (line.text.endsWith(QLatin1Char(' '))) {
        warnings.push_back(
            {line.number,
             QStringLiteral("a linha termina em espaço, que o aluno também terá de digitar")});
    }
}

} // namespace

LessonText readLessonText(const QByteArray& bytes) {
    LessonText result;
    NoteList problems(result.problems, result.unlistedProblems);
    NoteList warnings(result.warnings, result.unlistedWarnings);
    // A file whose lines end in CR alone (old Mac editors) would read as one long line.
    if (const int line = loneCarriageReturnLine(bytes); line > 0) {
        problems.push_back({line, QStringLiteral("fim de linha só com CR (retorno de carro), que "
                                                 "não é reconhecido; grave o arquivo com fins de "
                                                 "linha LF ou CR LF")});
        return result;
    }
    const std::vector<SourceLine> lines = splitLines(bytes);
    std::vector<TLessonRec> lessons;
    std::size_t i = 0;
    while (i < lines.size() && !lines[i].text.startsWith(QLatin1Char('#'))) {
        if (!isBlank(lines[i].text)) {
            problems.push_back(
                {lines[i].number, QStringLiteral("texto antes da primeira lição; cada lição "
                                                 "começa com uma linha que começa com \"#\"")});
        }
        ++i;
    }
    while (i < lines.size()) {
        const SourceLine& header = lines[i];
        const int number = int(lessons.size()) + 1;
        std::size_t end = i + 1;
        while (end < lines.size() && !lines[end].text.startsWith(QLatin1Char('#'))) {
            ++end;
        }
        // Blank lines after the lesson only separate it from the next.
        std::size_t last = end;
        while (last > i + 1 && isBlank(lines[last - 1].text)) {
            --last;
        }
        TLessonRec lesson;
        lesson.Number = static_cast<std::int16_t>(std::min(number, 32767));
        int textLines = 0;
        for (std::size_t k = i + 1; k < last; ++k) {
            const SourceLine& line = lines[k];
            if (isBlank(line.text) && line.validUtf8) {
                problems.push_back(
                    {line.number, QStringLiteral("linha em branco dentro da lição %1; as sete "
                                                 "linhas de uma lição vêm seguidas")
                                      .arg(number)});
                continue;
            }
            ++textLines;
            if (textLines == 8) {
                problems.push_back({line.number, QStringLiteral("a lição %1 tem mais de sete "
                                                                "linhas; esta é a oitava")
                                                     .arg(number)});
            }
            checkTextLine(line, problems, warnings);
            if (textLines <= 7) {
                lesson.Lines[std::size_t(textLines - 1)] = line.text;
            }
        }
        if (textLines < 7) {
            problems.push_back(
                {header.number, QStringLiteral("a lição %1 tem %2 de sete linhas; cada lição "
                                               "tem sete linhas de texto")
                                    .arg(number)
                                    .arg(textLines)});
        }
        if (number == MaxLessons + 1) {
            problems.push_back(
                {header.number, QStringLiteral("a lição %1 passa do limite: a escolha de lição "
                                               "vai até %2 lições")
                                    .arg(number)
                                    .arg(MaxLessons)});
        }
        lessons.push_back(std::move(lesson));
        i = end;
    }
    if (lessons.empty()) {
        problems.push_back({0, QStringLiteral("o arquivo não tem nenhuma lição; cada lição é uma "
                                              "linha que começa com \"#\" seguida das suas sete "
                                              "linhas")});
    }
    if (problems.empty()) {
        result.lessons = std::move(lessons);
    }
    return result;
}

// Headers are numbered by position in the vector, not by the Number of the record. An empty vector
// gives empty bytes.
QByteArray writeLessonText(const std::vector<TLessonRec>& lessons) {
    QString text;
    for (std::size_t k = 0; k < lessons.size(); ++k) {
        if (k > 0) {
            text += QLatin1Char('\n');
        }
        text += QStringLiteral("# Lição %1\n").arg(k + 1);
        for (const QString& line : lessons[k].Lines) {
            text += line + QLatin1Char('\n');
        }
    }
    return text.toUtf8();
}

} // namespace dacilo
