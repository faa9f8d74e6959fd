// The help topics of the program's own questions, message boxes, entry
// boxes and lists, in one table that the screens push from; menu items and
// form fields carry theirs in their screens' tables. help_topics_pushed()
// gathers both, so that a test can hold the help file against every topic
// the program can push.
//
// How a new screen plugs in: a question or list of its own gets a row here
// and pushes help_of(Topic::...); a menu or form exports the topics of its
// table (like session_menu_help_topics) and help_topics.cpp adds them.
#pragma once

#include <cstddef>
#include <vector>

namespace fvx {

enum class Topic {
  // Start-up and batch runs.
  STARTING,
  EMULATION_NOT_RUNNING,
  NO_DISPLAY_SESSIONS,
  SCAN_CODE_TABLE,
  DEFAULT_SYSTEM_TYPE,
  BATCH_RUN,
  // The main menu, "Run Transfer" and the session menu's sequences.
  RUN_TRANSFER_LIST,
  NOT_ON_SIGNON_SCREEN,
  EXIT_QUESTION,
  TERMINATE_HOST_APPLICATION,
  LOG_OFF_HOST,
  // The log-on form's exit list.
  LOG_ON_EXIT_LIST,
  LOGGED_ON_SESSION,
  // The form exit query, by its first item.
  SAVE_CHANGES_AND_EXIT,
  ASSIGN_VIEW_FIELDS,
  SAVE_VIEW_TO_HOST,
  // Select View.
  SEND_OR_RECEIVE,
  // The selection criteria editor.
  CRITERIA_LIST,
  CRITERION_RELATION,
  CRITERION_FIELD,
  CRITERION_COMPARISON,
  CRITERION_VALUE,
  CRITERIA_SAVE_QUESTION,
  // The view editor, its view screen and field lists.
  OVERWRITE_VIEW_QUESTION,
  DELETE_VIEW_QUESTION,
  VIEW_TYPE_LIST,
  VIEW_DESCRIPTION_ENTRY,
  SAVE_VIEW_QUESTION,
  EXIT_VIEW_QUESTION,
  FILE_FIELDS_LIST,
  VIEW_FIELDS_LIST,
  ADD_ALL_FIELDS_QUESTION,
  DELETE_FIELDS_LIST,
  TOPIC_COUNT  // not a topic: the number of them
};

struct TopicNumber {
  Topic topic;
  int number;
};

// One row per Topic, in the enum's order.
inline constexpr TopicNumber TOPIC_NUMBERS[] = {
    {Topic::STARTING, 350},
    {Topic::EMULATION_NOT_RUNNING, 75},
    {Topic::NO_DISPLAY_SESSIONS, 351},
    {Topic::SCAN_CODE_TABLE, 20},
    {Topic::DEFAULT_SYSTEM_TYPE, 74},
    {Topic::BATCH_RUN, 352},
    {Topic::RUN_TRANSFER_LIST, 1},
    {Topic::NOT_ON_SIGNON_SCREEN, 73},
    {Topic::EXIT_QUESTION, 2},
    {Topic::TERMINATE_HOST_APPLICATION, 19},
    {Topic::LOG_OFF_HOST, 54},
    {Topic::LOG_ON_EXIT_LIST, 71},
    {Topic::LOGGED_ON_SESSION, 52},
    {Topic::SAVE_CHANGES_AND_EXIT, 68},
    {Topic::ASSIGN_VIEW_FIELDS, 69},
    {Topic::SAVE_VIEW_TO_HOST, 70},
    {Topic::SEND_OR_RECEIVE, 72},
    {Topic::CRITERIA_LIST, 300},
    {Topic::CRITERION_RELATION, 301},
    {Topic::CRITERION_FIELD, 302},
    {Topic::CRITERION_COMPARISON, 303},
    {Topic::CRITERION_VALUE, 304},
    {Topic::CRITERIA_SAVE_QUESTION, 305},
    {Topic::OVERWRITE_VIEW_QUESTION, 326},
    {Topic::DELETE_VIEW_QUESTION, 327},
    {Topic::VIEW_TYPE_LIST, 336},
    {Topic::VIEW_DESCRIPTION_ENTRY, 337},
    {Topic::SAVE_VIEW_QUESTION, 338},
    {Topic::EXIT_VIEW_QUESTION, 339},
    {Topic::FILE_FIELDS_LIST, 340},
    {Topic::VIEW_FIELDS_LIST, 341},
    {Topic::ADD_ALL_FIELDS_QUESTION, 342},
    {Topic::DELETE_FIELDS_LIST, 343},
};

constexpr bool topics_in_order() {
  for (std::size_t i = 0; i < std::size(TOPIC_NUMBERS); ++i) {
    if (static_cast<std::size_t>(TOPIC_NUMBERS[i].topic) != i) return false;
  }
  return std::size(TOPIC_NUMBERS) == static_cast<std::size_t>(Topic::TOPIC_COUNT);
}
static_assert(topics_in_order(), "TOPIC_NUMBERS holds one row per Topic, in the enum's order");

constexpr int help_of(Topic topic) { return TOPIC_NUMBERS[static_cast<std::size_t>(topic)].number; }

// Every topic the program can push: the rows above, the menus' items and
// the forms' fields.
std::vector<int> help_topics_pushed();

}  // namespace fvx
