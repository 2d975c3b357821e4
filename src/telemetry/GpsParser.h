#pragma once
// Reads a camera's NMEA log into a telemetry list: one sample per "$GPRMC"
// sentence, altitude from "$GPGGA", G-sensor values from the camera's own
// "$GSENSOR" (raw hexadecimal counts) and "$GSENSORD" (decimal G) sentences,
// attached to the latest sample. Times and dates are not read: sample i is
// second i of the video.
//
// Characters are kept as bytes (codes 1 to 255); the working storage is
// fixed: a sentence keeps at most 200 characters, a field at most 20, and a
// sentence may hold at most 23 fields.

#include <QString>

#include <string_view>

class GpsData;
class GpsList;
class TelemetryFile;

class GpsParser {
public:
    static constexpr int kMaxSentence = 200;
    static constexpr int kMaxWordLength = 20;
    static constexpr int kWordSlots = 24;
    // The longest sentence that can split: 23 fields of 20 characters.
    static constexpr int kMaxSplitLength = (kWordSlots - 1) * (kMaxWordLength + 1) - 1;

    GpsParser();

    // Parses the file at `path` into `list` (which the caller has cleared).
    // False when the file cannot be opened or holds nothing to parse.
    bool ParseFile(const QString &path, GpsList *list);
    // Parses `bytes` into `list` (which the caller has cleared), as a file
    // holding them would be.
    void ParseBytes(const QByteArray &bytes, GpsList *list);
    // Bytes to parse: the file's length, or the value of its optional header
    // (8 lower-case hexadecimal digits at offsets 6 to 13 of a first 16 bytes
    // free of zero bytes). Leaves the file position at the start.
    qint64 GetNmeaFileSize(TelemetryFile &file);

    // Feeds one byte to the sentence assembler.
    void ProcessChar(unsigned char byte);
    // Feeds bytes in order, as ProcessChar on each.
    void ProcessBytes(const char *bytes, qint64 count);
    bool IsValid(std::string_view sentence) const;
    bool ParseSentence(std::string_view sentence);
    bool ParseGpsWords(std::string_view sentence);
    void ParseGPRMC();
    void ParseGPGGA();
    void ParseGSENSOR();
    void ParseGSENSORD();

    void setLastValidLocation(float latitude, float longitude);
    // The last valid position and true, or (0, 0) and false when none.
    bool getLastValidLocation(float &latitude, float &longitude) const;

    static float MaxValue(float a, float b) { return a > b ? a : b; }
    static float MinValue(float a, float b) { return a < b ? a : b; }

private:
    std::string_view word(int index) const;
    // Appends [from, to) to the open sentence, without carriage returns and
    // up to its limit.
    void appendToSentence(const char *from, const char *to);
    // The sample that receives G-sensor values: the latest one, or a new one
    // while no "$GPRMC" sentence has been read.
    GpsData *sensorTarget();

    GpsList *m_poGpsList = nullptr;
    bool m_bStartOfLine = false;
    char m_szGpsData[kMaxSentence + 1] = {};
    short m_nGpsDataCount = 0;
    // The fields of the current sentence, as views into m_szWordText (a
    // copy of the sentence last split).
    std::string_view m_Words[kWordSlots];
    short m_nWordCount = 0;
    char m_szWordText[kMaxSplitLength + 1] = {};
    const double m_MPHPerKnot = 1.150779;
    float m_fLastValidLatitude = 0;
    float m_fLastValidLongitude = 0;
};
