#pragma once
// VB's numbered files: Open ... For Input/Output/Append/Binary As #n, Line Input, Print, Get, Put,
// EOF, LOF, FreeFile, Close. An open file is held in memory; a file opened to write is written back
// at Close through WriteWholeFile, so until then, and after any failure, the old file stays whole.
#include <cstdint>
#include <string>
#include <string_view>

namespace win {

enum class OpenMode { Input, Output, Append, Binary };

// The lowest free file number (1 to 255); 67 when none is free.
int16_t FreeFile();

// Input: 53 for a missing file. Output, Append and Binary create a missing file at once (76 when its
// folder is missing, 75 when it is read-only). A number in use raises 55, as does a file that is
// already open while either opening writes to it.
void Open(std::string_view path, OpenMode mode, int16_t fileNumber);
// Writes back what was written and frees the number; 52 for a number not open. An error while
// writing back leaves the old file as it was and still frees the number.
void Close(int16_t fileNumber);
// Closes every open file (Close and Reset without numbers); the first error is raised at the end.
void CloseAll();

// Line Input #n: the text up to CR, CR LF or the end of the file (a lone LF stays in the text);
// 62 at the end of the file. Input mode only (else 54).
std::string LineInput(int16_t fileNumber);
// Print #n, text: the text followed by CR LF unless `newline` is false (Print #n, text;).
void Print(int16_t fileNumber, std::string_view text, bool newline = true);

// Get #n, [position], data: reads data.size() bytes from the byte position (from 1) or the current
// one; bytes past the end read as NUL and set EOF. Binary mode only (else 54).
void Get(int16_t fileNumber, std::string& data);
void Get(int16_t fileNumber, int32_t position, std::string& data);
// Put #n, [position], data: writes the bytes at the position, extending the file as needed.
void Put(int16_t fileNumber, std::string_view data);
void Put(int16_t fileNumber, int32_t position, std::string_view data);

// EOF(n), named Eof because the C library owns the name EOF.
bool Eof(int16_t fileNumber);
int32_t LOF(int16_t fileNumber);
// Seek(n): the byte position (from 1) of the next read or write.
int32_t Seek(int16_t fileNumber);

// Whether a file (by Linux path) is open under some number: Kill, Name and FileCopy refuse it.
bool IsFileOpen(const std::string& linuxPath);

// Forgets every open file without writing it back (for tests).
void ResetFiles();

}  // namespace win
