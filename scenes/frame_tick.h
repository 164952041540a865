// One frame of the game: count, poll, run the current scene, present.
#pragma once

// Called by the main loop whenever the frame gate lets a frame through.
void FrameTick();
