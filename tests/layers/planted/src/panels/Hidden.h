#pragma once
// A header no library lists.
