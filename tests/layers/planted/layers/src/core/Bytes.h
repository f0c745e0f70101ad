#pragma once
// The bottom layer of the planted tree.
