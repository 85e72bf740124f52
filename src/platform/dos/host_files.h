#pragma once
// Files of the host named by host paths (the command line's own files, not the program's DOS files).
#include <cstddef>
#include <string>

// The whole content of the file; false when it cannot be read.
bool host_read_file(const std::string& path, std::string& content);

#include <string_view>

// A host file read in pieces, or the standard input for the path "-". Opening
// and reading wait as any reader waits (a FIFO with no writer yet, a
// terminal).
class HostInput {
public:
    explicit HostInput(const std::string& path);
    ~HostInput();
    HostInput(const HostInput&) = delete;
    HostInput& operator=(const HostInput&) = delete;
    // False when the file could not be opened; failure() says why.
    bool is_open() const { return fd_ >= 0; }
    // Up to size bytes into buf: their count, 0 at the end, -1 when reading
    // fails (failure() says why).
    long read(char* buf, std::size_t size);
    const std::string& failure() const { return failure_; }

private:
    int fd_ = -1;
    bool owned_ = false;
    std::string failure_;
};

// The bytes as the whole content of the host file at path, which is made
// or replaced: written beside it under a temporary name, synced and renamed
// over it, so that the file is either as before or whole. Made with the
// mode the user's umask gives a new file. False when any step fails, with
// the system's reason in `failure` where one is asked for.
bool host_write_file(const std::string& path, std::string_view bytes, std::string* failure = nullptr);

// A page written as it is made, in pieces: to the standard output (an empty
// path), or to the host file at path, made or replaced as host_write_file
// does once finish() is called; a page not finished leaves no file behind
// and the file at path as it was. A path that is a link writes the file it
// leads to; one that is a pipe or a device is written as it is.
class HostOutput {
public:
    explicit HostOutput(const std::string& path);
    ~HostOutput();
    HostOutput(const HostOutput&) = delete;
    HostOutput& operator=(const HostOutput&) = delete;
    // The next piece; a failure is kept for finish() to tell.
    void write(std::string_view bytes);
    // The page is complete: the standard output flushed (a failure of it is
    // told at the program's end, see host_stdout_failed), or the file synced
    // and renamed over path. False when any step failed, with the system's
    // reason in `failure`.
    bool finish(std::string& failure);

private:
    std::string path_, temp_;
    int fd_ = -1;
    int error_ = 0;
};

// Bytes to the standard output or error stream as they are (UTF-8 reports
// and exports), flushed. A failure of the standard output is kept for
// host_stdout_failed (the program's end tells it); the error stream's are not.
void host_write_stdout(std::string_view bytes);
// Whether a write to the standard output has failed, with the system's reason.
bool host_stdout_failed(std::string& failure);
// Whether the standard output is a terminal.
bool host_stdout_is_terminal();
void host_write_stderr(std::string_view bytes);
