# Turns text resources into a C++ source holding them, joined in name order, as one string constant.
# Called with -DINPUTS=a;b;... -DOUTPUT=... -DSYMBOL=...
set(content "")
foreach(input IN LISTS INPUTS)
  file(READ "${input}" part)
  if(part AND NOT part MATCHES "\n$")
    string(APPEND part "\n")
  endif()
  string(APPEND content "${part}")
endforeach()
file(WRITE "${OUTPUT}" "// Generated from resources/; edit those files instead.\n"
  "extern const char ${SYMBOL}[];\n"
  "const char ${SYMBOL}[] = R\"plinkqv_resource(${content})plinkqv_resource\";\n")
