object ToolbarDesignWindow: TToolbarDesignWindow
  Left = 200
  Top = 120
  Width = 320
  Height = 300
  Caption = 'ToolbarDesignWindow'
  PopupMenu = PopupMenu1
  OnCreate = FormCreate
  object ToolBar1: TToolBar
    Left = 0
    Top = 0
    Width = 312
    Height = 26
    AutoSize = True
    PopupMenu = PopupMenu2
    ShowHint = True
  end
  object Splitter1: TSplitter
    Left = 0
    Top = 26
    Width = 312
    Height = 3
    Align = alTop
  end
  object ActionList1: TActionList
    object ToolbarCmd: TAction
      Caption = '&Toolbar'
      OnExecute = ToolbarCmdExecute
      OnUpdate = ToolbarCmdUpdate
    end
    object TextLabelsCmd: TAction
      Caption = 'Text &Labels'
      OnExecute = TextLabelsCmdExecute
      OnUpdate = TextLabelsCmdUpdate
    end
  end
  object PopupMenu1: TPopupMenu
  end
  object PopupMenu2: TPopupMenu
    object Toolbar2: TMenuItem
      Action = ToolbarCmd
    end
    object TextLabels2: TMenuItem
      Action = TextLabelsCmd
    end
  end
end
