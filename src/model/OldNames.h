#pragma once
// The names the model's classes had before they were named for their roles.
class ParameterControl;
class Playlist;

using QorVirCont = ParameterControl;  // a parameter descriptor: the data half of a parameter control
using PlayListClass = Playlist;  // one of the four playlists of bank programs
