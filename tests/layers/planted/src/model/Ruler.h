#pragma once
// A model class at global scope, as most of the model's are.
class Ruler {
public:
    int Length() const { return 4; }
    int Marks() const;
};
