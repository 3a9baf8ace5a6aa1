# Turns a text resource into a C++ source holding it as one string constant.
# Called with -DINPUT=... -DOUTPUT=... -DSYMBOL=...
file(READ "${INPUT}" content)
file(WRITE "${OUTPUT}" "// Generated from ${INPUT}; edit that file instead.\n"
  "extern const char ${SYMBOL}[];\n"
  "const char ${SYMBOL}[] = R\"plinkqv_resource(${content})plinkqv_resource\";\n")
