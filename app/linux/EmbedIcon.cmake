# Writes OUTPUT, a C++ source holding the bytes of INPUT (the window's
# icon) as WindowIconPng(), so that a program started from its build
# folder shows its icon too.
file(READ "${INPUT}" Bytes HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," Bytes "${Bytes}")
file(WRITE "${OUTPUT}" "// Generated from app/linux/qrcode.png by app/linux/EmbedIcon.cmake.\n"
  "#include \"app/WindowIcon.h\"\n\n"
  "namespace {\nconst unsigned char Png[] = {${Bytes}};\n}  // namespace\n\n"
  "std::span<const unsigned char> WindowIconPng() { return Png; }\n")
