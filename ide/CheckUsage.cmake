# Bad arguments: the reason, the usage and exit code 2. With FORM (a good form file) and OUT, bad
# form files too: the reason on stderr and exit code 1, no crash and no pictures (sizes no control
# can have among them); a form with places out of range opens.   cmake -DIDE=... [-DFORM=... -DOUT=...] -P CheckUsage.cmake
foreach(args "--bogus" "--package" "a.dfm;b.dfm")
  execute_process(COMMAND ${IDE} ${args} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 2 OR NOT err MATCHES "usage: varnix-ide")
    message(FATAL_ERROR "'${args}' gave ${result}: ${err}")
  endif()
endforeach()
if(NOT DEFINED FORM OR NOT DEFINED OUT)
  return()
endif()

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(READ ${FORM} good)
string(LENGTH "${good}" length)
math(EXPR half "${length} / 2")
string(SUBSTRING "${good}" 0 ${half} truncated)
string(REPEAT "object TPanel\n" 100000 deep_objects)
string(REPEAT "(" 100000 deep_lists)
string(ASCII 1 2 3 127 200 255 junk)
string(REPLACE "TVnDBGrid" "TNoSuchGrid" unknown_class "${good}")
string(REPLACE "object GridForm" "inherited GridForm" missing_ancestor "${good}")
string(REPLACE "'Orders'" "'Orders" unterminated "${good}")
string(REPLACE "'Orders'" "#1114112" char_code "${good}")
string(REPLACE "object Orders:" "object Grid:" duplicate_name "${good}")
# A size no control can have is refused, the line and the property named.
string(REPLACE "Width = 640" "Width = 2147483647" huge_width "${good}")
string(REPLACE "Width = 632" "Width = 9999999" huge_grid_width "${good}")
set(bad truncated deep_objects deep_lists junk unknown_class missing_ancestor unterminated char_code duplicate_name
        huge_width huge_grid_width)
set(deep_objects "object GridForm: TForm\n${deep_objects}")
set(deep_lists "object GridForm: TForm\n  Tag = ${deep_lists}\nend\n")
set(junk "${junk}${good}")
foreach(name ${bad})
  file(WRITE ${OUT}/${name}.dfm "${${name}}")
endforeach()
file(WRITE ${OUT}/empty.dfm "")
list(APPEND bad empty missing)
# A device that never ends is refused, not read into the memory.
if(EXISTS /dev/zero)
  file(CREATE_LINK /dev/zero ${OUT}/endless.dfm SYMBOLIC)
  list(APPEND bad endless)
endif()

foreach(name ${bad})
  execute_process(COMMAND ${IDE} --headless --out ${OUT}/${name} ${OUT}/${name}.dfm
    RESULT_VARIABLE result OUTPUT_VARIABLE printed ERROR_VARIABLE errors)
  if(NOT result EQUAL 1 OR NOT errors MATCHES "varnix-ide: Cannot open ${OUT}/${name}.dfm: [^\n]"
     OR errors MATCHES "Sanitizer|runtime error" OR EXISTS ${OUT}/${name}/host.png)
    message(FATAL_ERROR "the bad form file ${name} gave ${result}: ${errors}")
  endif()
endforeach()

# Places beyond any screen are taken in range; the form opens and shows.
string(REPLACE "Left = 0" "Left = -2147483648" huge "${good}")
file(WRITE ${OUT}/huge.dfm "${huge}")
execute_process(COMMAND ${IDE} --headless --out ${OUT}/huge ${OUT}/huge.dfm
  RESULT_VARIABLE result OUTPUT_VARIABLE printed ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR errors MATCHES "Sanitizer|runtime error" OR NOT EXISTS ${OUT}/huge/host.png)
  message(FATAL_ERROR "the form with huge values gave ${result}: ${errors}")
endif()
