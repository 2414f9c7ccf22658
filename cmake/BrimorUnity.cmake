# Unity build: the sources of one folder are compiled a few at a time as one translation unit, so that
# the headers they share (the engine's, the standard library's, GoogleTest's) are parsed and their
# templates instantiated once per batch instead of once per file. Most files here are short and most of
# their compile time was spent on the headers.
#
# CMake's own unity build names the sources by absolute path, which would give each checkout its own
# ccache entries; these batch files include the sources by their path from the top of the tree (the
# include path has it), so every checkout shares them. Batches never cross a folder: a file added to a
# folder moves only that folder's batches, not the whole target's.
#
# The sources of one batch share a translation unit, so two of them cannot both define the same
# file-local name (a helper in an unnamed namespace, a static function). Most such clashes fail the
# batch's compile: two types or variables of one name, two functions of one signature. Two functions
# of one name and different signatures do not: they overload each other, and a call in one file may
# reach the other file's helper without a word. brimor-unitycheck (app/unitycheck) reads the batches'
# sources for those and fails the build on one. A file with per-file compile options or definitions,
# or marked SKIP_UNITY_BUILD_INCLUSION, is compiled on its own.
option(BRIMOR_UNITY "Compile the sources of a folder in batches (unity build)" ON)
set(BRIMOR_UNITY_BATCH 8 CACHE STRING "Sources per unity batch")

# Built in every configuration: the tests run it too.
add_executable(brimor-unitycheck ${CMAKE_SOURCE_DIR}/app/unitycheck/FileLocalNames.cpp ${CMAKE_SOURCE_DIR}/app/unitycheck/main.cpp)
target_include_directories(brimor-unitycheck PRIVATE ${CMAKE_SOURCE_DIR})

# Files compiled on their own because they define a file-local name (or bring a namespace in with
# "using namespace") that clashes with another file of their folder. Renaming the clashing helper
# brings a file back into its batch; a new clash fails the build (the batch's compile, or the check
# above), never silently.
set(BRIMOR_UNITY_SKIP
  actors/CharControllerMotions.cpp
  actors/HotspotObject.cpp
  actors/PushCharacter.cpp
  app/content/LevelDataCheck.cpp
  audio/ZaltAudioEventTrigger.cpp
  effects/FreeroamNavObstacleCarver.cpp
  effects/LightIntensityComponent.cpp
  effects/LightShowLight.cpp
  engine/assets/EntityTreeReader.cpp
  engine/platform/PlayerPrefs.cpp
  engine/platform/ProtectedPrefs.cpp
  engine/reflect/TypeInfo.cpp
  engine/render/RenderSettings.cpp
  foundation/files/FileUtils.cpp
  foundation/json/KZ_AsyncSerializerCallbackHandler.cpp
  foundation/text/OmbrelLanguageDetection.cpp
  frontend/EpisodeSelectUI.cpp
  frontend/GameSaveUI.cpp
  frontend/MainMenuUI.cpp
  frontend/MainMenuWindow.cpp
  frontend/SaveSelectionUI.cpp
  frontend/SceneSelectionWindow.cpp
  frontend/VideoSelectUI.cpp
  frontend/settings/BrightnessUI.cpp
  game/assets/CAssetManager.cpp
  game/assets/CLoadedAsset.cpp
  game/assets/SimpleBundleLoader.cpp
  game/catalogue/GameDataManagerOutfits.cpp
  game/content/MobileContentManagerInstall.cpp
  game/levels/LevelManagerSwitch.cpp
  online/BrimorOmbrelytics.cpp
  online/Ombrelytics.cpp
  online/client/IOUtils.cpp
  online/client/TyrmAccount.cpp
  screens/DialogWindowBacktalk.cpp
  screens/DiaryTabUI.cpp
  screens/GraffitiTabUI.cpp
  screens/JournalWindow.cpp
  screens/LockWindow.cpp
  screens/MobileHUDWindow.cpp
  screens/ObjectiveReminder.cpp
  screens/PosterWindow.cpp
  screens/Telescope.cpp
  screens/TextMessageUI.cpp
  screens/TreasureMapWindow.cpp
  screens/TutorialWindow.cpp
  story/FreeroamObject.cpp
  story/GameStateModel.cpp
  story/VideoGraphObject.cpp
  story/ZenMomentGraphObject.cpp
  storydata/SequenceOutPointMarker.cpp
  tests/actors/Animation_test.cpp
  tests/actors/CharControllerSets_test.cpp
  tests/actors/CharControllerStep_test.cpp
  tests/actors/HotspotFrame_test.cpp
  tests/actors/SampleHotspot_test.cpp
  tests/app/HarbourWardrobePicture_test.cpp
  tests/app/PblDump_test.cpp
  tests/effects/AmbientProps_test.cpp
  tests/effects/DistanceFade_test.cpp
  tests/effects/EqualizerController_test.cpp
  tests/effects/FireProps_test.cpp
  tests/effects/Fire_test.cpp
  tests/effects/GameObjActivator_test.cpp
  tests/effects/KeyedEffectControllers_test.cpp
  tests/effects/LensFlares_test.cpp
  tests/effects/MirrorReflection_test.cpp
  tests/effects/SmokeRibbon_test.cpp
  tests/effects/WindowCrunch_test.cpp
  tests/engine/physics/Triggers_test.cpp
  tests/engine/ui/UICamera_test.cpp
  tests/foundation/pbl/PBLStoryRecords_test.cpp
  tests/foundation/pbl/ProtoWriter_test.cpp
  tests/game/master/GameModeManager_test.cpp
  tests/online/client/TyrmAccount_test.cpp
  tests/screens/TutorialUI_test.cpp
  tests/screens/TutorialWindow_test.cpp
  tests/story/AmbientManager_test.cpp
  tests/story/BrimorRuntimeLevelBasedOperationsManager_test.cpp
  tests/story/CheckpointModel_test.cpp
  tests/story/Checkpoints_test.cpp
  tests/story/EditableDataObjectGraphed_test.cpp
  tests/story/EntryObject_test.cpp
  tests/story/FWConditionalCommand_test.cpp
  tests/story/Freeroam_test.cpp
  tests/story/GameStateManager_test.cpp
  tests/story/GameStateModel_test.cpp
  tests/story/GameStateModificationQueue_test.cpp
  tests/story/GameStatePayload_test.cpp
  tests/story/GameStateStartUp_test.cpp
  tests/story/GraphManager_test.cpp
  tests/story/JournalRecords_test.cpp
  tests/story/OmbrelEventManager_test.cpp
  tests/story/SampleEntryScripts_test.cpp
  tests/story/SampleEpisodeEnd_test.cpp
  tests/story/SampleSceneCheckpoints_test.cpp
  tests/story/SceneFlowNodes_test.cpp
  tests/story/Sequence_test.cpp
  tests/story/SpecialNodes_test.cpp
  tests/storydata/Path3D_test.cpp
  tests/storydata/RumbleAndPathEvents_test.cpp
  tests/storydata/TimelineEvent_test.cpp
  tests/ui/text/OmbrelWdgtText_test.cpp
  timeline/TimelineManager.cpp
  tools/FWInfoWindow.cpp
  ui/text/OmbrelWdgtText.cpp
  ui/text/OmbrelWdgtTextPrint.cpp
  ui/text/TextEngineCommon.cpp
)

function(brimor_unity target)
  if(NOT BRIMOR_UNITY)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  # "folder|path" keys: sorted, each folder's files are together even where a subfolder's sort between.
  set(keys)
  # What the target compiles itself: the sources no batch takes, then the batches.
  set(kept)
  set(batched)
  foreach(entry IN LISTS sources)
    get_filename_component(source ${entry} ABSOLUTE)
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${source})
    get_source_file_property(skip ${source} SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(options ${source} COMPILE_OPTIONS)
    get_source_file_property(definitions ${source} COMPILE_DEFINITIONS)
    # Sources written by the build (in the build folder) are compiled on their own.
    file(RELATIVE_PATH from_build ${CMAKE_BINARY_DIR} ${source})
    if(source MATCHES "\\.cpp$" AND NOT relative MATCHES "^\\.\\./" AND from_build MATCHES "^\\.\\./" AND NOT skip
       AND NOT relative IN_LIST BRIMOR_UNITY_SKIP AND NOT options AND NOT definitions)
      get_filename_component(dir ${relative} DIRECTORY)
      list(APPEND keys "${dir}|${relative}")
      list(APPEND batched ${source})
    else()
      list(APPEND kept ${entry})
    endif()
  endforeach()
  list(SORT keys)
  set(batch_files)
  set(batch_dir "")
  set(batch_index 0)
  set(batch_content "")
  set(batch_count 0)
  # A sentinel at the end flushes the last batch.
  foreach(key IN LISTS keys ITEMS "<end>|")
    string(REPLACE "|" ";" parts "${key}")
    list(GET parts 0 dir)
    if(batch_count GREATER 0 AND (NOT dir STREQUAL batch_dir OR batch_count EQUAL BRIMOR_UNITY_BATCH))
      string(REPLACE "/" "_" batch_name "${batch_dir}")
      set(batch_file ${CMAKE_BINARY_DIR}/unity/${target}/${batch_name}_${batch_index}.cpp)
      # Rewritten only when its list changes, so that a new configure rebuilds nothing.
      file(CONFIGURE OUTPUT ${batch_file} CONTENT "${batch_content}" @ONLY)
      list(APPEND batch_files ${batch_file})
      math(EXPR batch_index "${batch_index} + 1")
      set(batch_content "")
      set(batch_count 0)
    endif()
    if(dir STREQUAL "<end>")
      break()
    endif()
    list(GET parts 1 relative)
    if(NOT dir STREQUAL batch_dir)
      set(batch_dir ${dir})
      set(batch_index 0)
    endif()
    # A file that is compiled under a macro of its own (BRIMOR_UNITY_DEFINE "NAME=VALUE") has it defined
    # around its inclusion only.
    get_source_file_property(define ${CMAKE_SOURCE_DIR}/${relative} BRIMOR_UNITY_DEFINE)
    if(define MATCHES "^([A-Za-z_][A-Za-z0-9_]*)=(.*)$")
      string(APPEND batch_content "#define ${CMAKE_MATCH_1} ${CMAKE_MATCH_2}\n#include \"${relative}\"\n#undef ${CMAKE_MATCH_1}\n")
    else()
      string(APPEND batch_content "#include \"${relative}\"\n")
    endif()
    math(EXPR batch_count "${batch_count} + 1")
  endforeach()
  # A batched file leaves the target's sources and is compiled through its batch only. Marking it
  # header-only instead would not do: a source file's properties belong to the directory, so every
  # other target of the folder that lists the file (the benchmarks take the tests' allocation counter)
  # would stop compiling it too.
  set_property(TARGET ${target} PROPERTY SOURCES ${kept} ${batch_files})
  if(batch_files)
    # Run again whenever a batch or one of its sources changes; part of every full build.
    set(stamp ${CMAKE_BINARY_DIR}/unity/${target}.checked)
    set(batch_list ${CMAKE_BINARY_DIR}/unity/${target}.batches)
    string(REPLACE ";" "\n" batch_lines "${batch_files}")
    file(CONFIGURE OUTPUT ${batch_list} CONTENT "${batch_lines}\n" @ONLY)
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND brimor-unitycheck ${stamp} ${CMAKE_SOURCE_DIR} ${batch_list}
      DEPENDS brimor-unitycheck ${batch_list} ${batch_files} ${batched}
      COMMENT "Checking the unity batches of ${target} for file-local functions of one name"
      VERBATIM)
    add_custom_target(${target}_unitycheck ALL DEPENDS ${stamp})
  endif()
  if(BRIMOR_UNITY_OPTIONS)
    set_source_files_properties(${batch_files} PROPERTIES COMPILE_OPTIONS "${BRIMOR_UNITY_OPTIONS}")
  endif()
endfunction()
