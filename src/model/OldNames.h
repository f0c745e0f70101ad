#pragma once
// The names the model's classes had before they were named for their roles.
class ParameterControl;

using QorVirCont = ParameterControl;  // a parameter descriptor: the data half of a parameter control
