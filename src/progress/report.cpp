// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/report.h"

#include "data/cp1252.h"
#include "data/decimal_text.h"
#include "data/errors.h"
#include "data/file_replacement.h"
#include "data/opened_file.h"
#include "data/record_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dacilo {

QString reportField(const QString& text, int width) {
    QString field(width - 1, QLatin1Char(' '));
    const qsizetype position = std::max<qsizetype>(width + 1 - text.size(), 1);
    field.insert(std::min(position - 1, field.size()), text);
    return field.left(width);
}

QStringList reportHeader(const QString& levelCaption, const QString& date) {
    return {QStringLiteral("Dacilo 2.0 "),
            QString(),
            QStringLiteral("      RELATORIO DAS LIÇÕES"),
            QString(),
            QString(),
            levelCaption,
            QStringLiteral("Data : ") + date,
            QString(),
            QStringLiteral("   No.  Velocidade  Precisão  Duração  Data     Lição  Resultado  ")};
}

namespace {

// Appends reportField(text, width) to line without building the field apart: an empty
// text gives width - 1 blanks, a text of up to width characters comes right-aligned in
// width, a longer one gives its first width characters.
void appendField(QString& line, const QString& text, int width) {
    const qsizetype n = text.size();
    if (n == 0) {
        line.resize(line.size() + width - 1, QLatin1Char(' '));
    } else if (n <= width) {
        line.resize(line.size() + width - n, QLatin1Char(' '));
        line.append(text);
    } else {
        line.append(QStringView(text).left(width));
    }
}

} // namespace

QString reportRow(const SurveyRow& c) {
    QString line;
    line.reserve(66);
    appendField(line, c[0], 6);
    line.append(QLatin1String("      "));
    appendField(line, c[1], 6);
    appendField(line, c[2], 10);
    line.append(QLatin1String("  "));
    appendField(line, c[3], 6);
    appendField(line, c[4], ReportDateWidth);
    appendField(line, c[5], 6);
    line.append(QLatin1String("   "));
    line.append(QStringView(c[6]).left(10));
    return line;
}

QStringList buildReport(const QString& levelCaption, const QString& date,
                        const std::vector<SurveyRow>& rows) {
    QStringList lines = reportHeader(levelCaption, date);
    for (const SurveyRow& row : rows) {
        lines << reportRow(row);
    }
    return lines;
}

namespace {

// The longest line of a result row: the widths of its pieces.
constexpr int RowLineLimit = 6 + 6 + 6 + 10 + 2 + 6 + ReportDateWidth + 6 + 3 + 10;

// Writes a line piece by piece into characters set aside for it, the fields by the same
// rule as appendField.
class LineWriter {
public:
    explicit LineWriter(QString& line) : line_(line), at_(line.data()) {}
    // Cuts the line to what was written.
    void finish() { line_.truncate(at_ - line_.constData()); }

    void blanks(qsizetype n) { at_ = std::fill_n(at_, n, QLatin1Char(' ')); }
    void text(QStringView t) { at_ = std::copy(t.begin(), t.end(), at_); }
    void latin1(const char* begin, const char* end) {
        for (; begin != end; ++begin) {
            *at_++ = QLatin1Char(*begin);
        }
    }
    // A field of Latin-1 characters, which are never empty here.
    void field(const char* begin, const char* end, int width) {
        const qsizetype n = end - begin;
        if (n <= width) {
            blanks(width - n);
            latin1(begin, end);
        } else {
            latin1(begin, begin + width);
        }
    }
    void field(QStringView t, int width) {
        const qsizetype n = t.size();
        if (n == 0) {
            blanks(width - 1);
        } else if (n <= width) {
            blanks(width - n);
            text(t);
        } else {
            text(t.left(width));
        }
    }
    void number(long long value, int width) {
        char digits[24];
        field(digits, std::to_chars(digits, digits + sizeof digits, value).ptr, width);
    }

private:
    QString& line_;
    QChar* at_;
};

} // namespace

QString reportRow(int number, const TResultRec& rec) {
    QString line(RowLineLimit, Qt::Uninitialized);
    LineWriter out(line);
    out.number(number, 6);
    out.blanks(6);
    // The speed comes as padInt gives it, six characters for every 16-bit number.
    out.number(rec.Speed, 6);
    char accuracy[16];
    if (const char* end = fixed2Short(rec.Precision, accuracy)) {
        out.field(accuracy, end, 10);
    } else {
        out.field(fixed2(rec.Precision, 5), 10);
    }
    out.blanks(2);
    // The duration, minutes ":" seconds in two digits.
    char duration[48];
    char* end = std::to_chars(duration, duration + 24, rec.Minutes).ptr;
    *end++ = ':';
    if (rec.Seconds >= 0 && rec.Seconds < 10) {
        *end++ = '0';
    }
    end = std::to_chars(end, duration + sizeof duration, rec.Seconds).ptr;
    out.field(duration, end, 6);
    out.field(rec.Date, ReportDateWidth);
    out.number(rec.Lesson, 6);
    out.blanks(3);
    // The verdict with the blank the grid puts after it, cut to ten characters.
    if (rec.Verdict.size() >= 10) {
        out.text(QStringView(rec.Verdict).left(10));
    } else {
        out.text(rec.Verdict);
        out.blanks(1);
    }
    out.finish();
    return line;
}

QStringList buildReport(const QString& levelCaption, const QString& date,
                        const std::vector<TResultRec>& results,
                        const std::optional<SurveyRow>& lastRow) {
    QStringList lines = reportHeader(levelCaption, date);
    lines.reserve(lines.size() + qsizetype(results.size()) + 1);
    int number = 0;
    for (const TResultRec& rec : results) {
        lines << reportRow(++number, rec);
    }
    if (lastRow) {
        lines << reportRow(*lastRow);
    }
    return lines;
}

QByteArray encodeReportFile(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        const std::string encoded = toCp1252(line);
        bytes.append(encoded.data(), qsizetype(encoded.size()));
        bytes.append("\r\n", 2);
    }
    return bytes;
}

QStringList decodeReportFile(const QByteArray& bytes) {
    QStringList lines;
    qsizetype end = bytes.indexOf(char(26));
    if (end < 0) {
        end = bytes.size();
    }
    qsizetype start = 0;
    const auto takeLine = [&](qsizetype stop) {
        const qsizetype length = std::min<qsizetype>(stop - start, ReportLineLimit);
        lines << fromCp1252(std::string_view(bytes.constData() + start, std::size_t(length)));
    };
    for (qsizetype i = 0; i < end; ++i) {
        const char b = bytes[i];
        if (b != '\r' && b != '\n') {
            continue;
        }
        takeLine(i);
        if (b == '\r' && i + 1 < end && bytes[i + 1] == '\n') {
            ++i;
        }
        start = i + 1;
    }
    if (start < end) {
        takeLine(end);
    }
    return lines;
}

namespace {

// A file descriptor that is closed on every way out.
class Descriptor {
public:
    Descriptor(const QString& path, int flags) {
        const QByteArray name = QFile::encodeName(path);
        do {
            fd_ = ::open(name.constData(), flags | O_CLOEXEC, 0666);
        } while (fd_ < 0 && errno == EINTR);
        if (fd_ < 0) {
            throw IoError::fromErrno(path.isEmpty() ? ENOENT : errno);
        }
    }
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return fd_; }
    void close() {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 && errno != EINTR) {
            throw IoError::fromErrno(errno);
        }
    }

private:
    int fd_ = -1;
};

} // namespace

QString notARegularFileMessage() {
    return QStringLiteral(
        "Este arquivo não é um arquivo comum e não pode ser usado como relatório");
}

QString programFileRefusal() {
    return QStringLiteral("Este nome é de um arquivo de dados do Dacilo. Escolha outro nome "
                          "para o relatório.");
}

void saveReportFile(const QString& path, const QStringList& lines) {
    const QByteArray bytes = encodeReportFile(lines);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    // A link is written through to the file it names.
    const QFileInfo target(linkTarget(path));
    if (!target.absoluteDir().exists()) {
        throw IoError(IoError::FileNotFound);
    }
    if (target.isDir() || (target.exists() && !target.isWritable())) {
        throw IoError(IoError::AccessDenied);
    }
    if (target.exists() && !target.isFile()) {
        // A pipe or a device would take the text away or never give the call back.
        throw DaciloError(notARegularFileMessage());
    }
    // The new report goes to a file of its own beside the old one and takes its place
    // only once written whole. In a folder that takes no new file the old report is
    // written over in place, and put back whole should that fail.
    QString newPath;
    for (int n = 0; newPath.isEmpty() || QFileInfo::exists(newPath); ++n) {
        newPath = target.filePath() + QStringLiteral(".novo%1").arg(n);
    }
    replaceFile(target.filePath(), data, std::size_t(bytes.size()), newPath);
}

QStringList openReportFile(const QString& path) {
    // Opened without waiting, so that a pipe with nobody at its other end cannot hold the
    // program; only a regular file is read.
    Descriptor file(path, O_RDONLY | O_NONBLOCK);
    struct stat st {};
    if (::fstat(file.fd(), &st) != 0) {
        throw IoError::fromErrno(errno);
    }
    if (S_ISDIR(st.st_mode)) {
        throw IoError(IoError::AccessDenied);
    }
    if (!S_ISREG(st.st_mode)) {
        throw DaciloError(notARegularFileMessage());
    }
    QByteArray bytes;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(file.fd(), chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw IoError::fromErrno(errno);
        }
        if (n == 0) {
            break;
        }
        bytes.append(chunk, n);
    }
    file.close();
    return decodeReportFile(bytes);
}

int reportPointSize(int index) {
    if (index == 0) {
        return 8;
    }
    return index <= 3 ? 24 : 14;
}

} // namespace dacilo
