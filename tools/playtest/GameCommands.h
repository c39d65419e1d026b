#pragma once
// The script hooks of this game: where the current scene and the store are,
// and the commands only this game has (see README.md for the whole list):
//   wait-clock H:MM [MAX]  run frames until the office clock reads H:MM or later (default 2400)
//   expect-stock N         the stored held properties add up to N in stock
//   wait-cups [MAX]        run frames until the shell game's cups take a guess (default 2400)
//   tap-cup right|wrong    tap the cup that holds the bill, or another one
//   play-day btn1|btn2|btn3|dust [MAX]
//                          serve every customer of the day with that choice, refuse
//                          every claim, close the press visit, until the result can close
//   start-fullscreen-ad    ask the ad layer for its full-screen ad, as the title does
//   expect-opened TEXT...  the game gave the browser an address since the last check, and the newest
//                          one (percent-decoded) holds each TEXT;
//                          a headless run opens no real browser, it keeps the addresses
//   wait-web [MAX_MS]      let web pages arrive (real time, no frames) until no request is open (default 5000)
// and the tutorial's commands (TutorialCommands.h).
#include "platform/runtime/script_driver.h"

class Main;

platform::ScriptHooks gameHooks(platform::Runtime& runtime, Main& root);

// Presses and releases at the centre of an object, as a finger would.
void tapAt(platform::Runtime& runtime, platform::DisplayObject& o);
