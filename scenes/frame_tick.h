// One frame of the game: count, poll, run the current scene, present.
#pragma once

// Whenever the frame gate lets a frame through.
void FrameTick();
