// SPDX-License-Identifier: GPL-3.0-or-later
// The data files of the removal and survey benchmarks, and their floors: the same reads,
// copies, writes and flushes by bare loops.
#pragma once

#include "data/opened_file.h"
#include "data/record_file.h"
#include "data/records.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace benchfiles {

using namespace dacilo;

// The removal at the file limits: 32,767 students and 32,768 results.
constexpr int StudentCount = 32767;
constexpr int ResultCount = 32768;

inline QString studentName(int k) {
    return k == 0 ? QStringLiteral("LIVRE") : QStringLiteral("ALUNO %1").arg(k, 5, 10, QChar('0'));
}

template <class Rec> QByteArray append(QByteArray bytes, const Rec& rec) {
    const qsizetype at = bytes.size();
    bytes.resize(at + qsizetype(Rec::Size));
    rec.encode(reinterpret_cast<std::uint8_t*>(bytes.data() + at));
    return bytes;
}

inline QByteArray studentsFile() {
    QByteArray bytes;
    bytes.reserve(qsizetype(StudentCount * TStudentRec::Size));
    for (int k = 0; k < StudentCount; ++k) {
        TStudentRec s;
        s.Id = std::int16_t(k);
        s.Name = studentName(k);
        s.Password = QStringLiteral("SENHA");
        s.MaxLesson = std::int16_t(1 + k % 48);
        s.Created = QStringLiteral("12/23/26");
        s.Level = std::int16_t(k % 5);
        s.LevelName = QStringLiteral("AVANÇADO");
        bytes = append(std::move(bytes), s);
    }
    return bytes;
}

// Every enrolled student has a result; the first ones have two.
inline QByteArray resultsFile() {
    QByteArray bytes;
    bytes.reserve(qsizetype(ResultCount * TResultRec::Size));
    for (int i = 0; i < ResultCount; ++i) {
        TResultRec r;
        r.StudentName = studentName(1 + i % (StudentCount - 1));
        r.Lesson = std::int16_t(1 + i % 48);
        r.Date = QStringLiteral("12/23/26");
        r.Speed = std::int16_t(100 + i % 200);
        r.Precision = 90.5f;
        r.Seconds = std::int16_t(i % 60);
        r.Minutes = 2;
        r.Verdict = QStringLiteral("Aprovado");
        bytes = append(std::move(bytes), r);
    }
    return bytes;
}

inline void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write the benchmark's data files");
    }
}

// The removal's own system calls: each file read whole, its kept records written to the
// copy, the copy read back and written to a new live file that is flushed, renamed over
// the old one, and whose directory is flushed.
inline std::string readWhole(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    ::fstat(fd, &st);
    std::string bytes(std::size_t(st.st_size), '\0');
    if (::pread(fd, bytes.data(), bytes.size(), 0) != ssize_t(bytes.size())) {
        throw std::runtime_error("short read");
    }
    ::close(fd);
    return bytes;
}

inline void writeWhole(const std::string& path, const std::string& bytes, bool flush) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    struct stat st {};
    ::fstat(fd, &st);
    if (::pwrite(fd, bytes.data(), bytes.size(), 0) != ssize_t(bytes.size())) {
        throw std::runtime_error("short write");
    }
    if (flush) {
        ::fsync(fd);
    }
    ::close(fd);
}

inline void replaceWhole(const std::string& dir, const std::string& live,
                         const std::string& bytes) {
    const std::string fresh = live + ".new";
    writeWhole(fresh, bytes, true);
    ::rename(fresh.c_str(), live.c_str());
    const int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(d);
    ::close(d);
}

// Every record but the one at index skip.
inline std::string keptRecords(const std::string& all, std::size_t size, std::size_t skip) {
    std::string kept;
    kept.reserve(all.size());
    for (std::size_t at = 0; at + size <= all.size(); at += size) {
        if (at / size != skip) {
            kept.append(all, at, size);
        }
    }
    return kept;
}

// The floor of removing student 1 from the files in dir.
inline void removalIoPattern(const std::string& d) {
    const std::string s = readWhole(d + "/dac002.dbx");
    writeWhole(d + "/dac006.dbx", keptRecords(s, TStudentRec::Size, 1), false);
    replaceWhole(d, d + "/dac002.dbx", readWhole(d + "/dac006.dbx"));
    const std::string r = readWhole(d + "/dac004.dbx");
    writeWhole(d + "/dac007.dbx", keptRecords(r, TResultRec::Size, 0), false);
    replaceWhole(d, d + "/dac004.dbx", readWhole(d + "/dac007.dbx"));
}

// The survey over the largest results file a listing covers: 32,768 results, all of
// them the student's.
const QString SurveyStudent = QStringLiteral("MARIA DA SILVA");

inline void writeSurveyResults(const QString& dir) {
    std::vector<std::uint8_t> bytes(std::size_t(ResultCount) * TResultRec::Size);
    for (int i = 0; i < ResultCount; ++i) {
        TResultRec r;
        r.StudentName = SurveyStudent;
        r.Lesson = std::int16_t(1 + i % 48);
        r.Date = QStringLiteral("12/23/26");
        r.Speed = std::int16_t(100 + i % 200);
        r.Precision = 90.0f + float(i % 1000) / 100.0f;
        r.Seconds = std::int16_t(i % 60);
        r.Minutes = std::int16_t(1 + i % 5);
        r.Verdict = i % 3 ? QStringLiteral("Aprovado") : QStringLiteral("Reprovado");
        r.encode(bytes.data() + std::size_t(i) * TResultRec::Size);
    }
    put(dataFilePath(dir, QString::fromLatin1(ResultsFileName)),
        QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
}

// The survey's floor: the results file read in blocks, every record decoded and its name
// compared. Gives the number of the student's results.
inline int readAndDecodeResults(const QString& dir, const QString& student) {
    ResultFile results(dir, QString::fromLatin1(ResultsFileName));
    OpenedFile opened(results);
    const std::vector<std::uint8_t> bytes = results.readAllBytes();
    int found = 0;
    for (std::size_t at = 0; at + TResultRec::Size <= bytes.size(); at += TResultRec::Size) {
        const TResultRec rec = TResultRec::decode(bytes.data() + at);
        found += rec.StudentName == student;
    }
    opened.close();
    return found;
}

} // namespace benchfiles
