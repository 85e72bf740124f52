#pragma once
// What every front-end offers the machine: show its state, deliver input.
// The program never calls a front-end; the console and the exit do.

struct Frontend {
    virtual ~Frontend() = default;
    // Shows the text screen and the graphics plane as they are now.
    virtual void present() = 0;
    // Waits for input up to timeout_ms (-1: until some arrives) and pushes what
    // arrived into the console. A headless front-end whose script is used up
    // writes its snapshots and ends the program with exit status 3.
    virtual void wait_input(int timeout_ms) = 0;
    // Pushes into the console what was typed already, without waiting or
    // showing anything. A key script is typed at once: the headless front-end
    // gives its next key (and ends the program, as at a wait, when the script
    // is used up). A person's keys are taken at the next wait: nothing here.
    virtual void take_typed_input() {}
    // The program is ending (after the exit hooks): give the user's terminal
    // back; a headless front-end writes the snapshots asked for.
    virtual void shutdown() {}
};

void set_frontend(Frontend* fe);
Frontend* current_frontend();  // null when none: reads find no input
