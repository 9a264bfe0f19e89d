#pragma once
// Lower case of one Unicode character by the platform's own tables, whatever
// the program's locale is (toolkit/posix/, toolkit/windows/).
char32_t LowerCase(char32_t c);
