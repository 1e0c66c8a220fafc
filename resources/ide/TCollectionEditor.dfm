inherited CollectionEditor: TCollectionEditor
  Left = 220
  Top = 140
  Width = 260
  Height = 320
  Caption = 'CollectionEditor'
  OnClose = FormClose
  OnShow = FormShow
  inherited ToolBar1: TToolBar
    Images = ImageList1
    object ToolButton1: TToolButton
      Action = AddCmd
    end
    object ToolButton2: TToolButton
      Action = DeleteCmd
    end
    object ToolButton3: TToolButton
      Style = tbsSeparator
    end
    object ToolButton4: TToolButton
      Action = MoveUpCmd
    end
    object ToolButton5: TToolButton
      Action = MoveDownCmd
    end
  end
  object ListView1: TListView
    Left = 0
    Top = 29
    Width = 252
    Height = 264
    Align = alClient
    Columns = <
      item
        Width = 230
      end>
    DragMode = dmAutomatic
    HideSelection = False
    MultiSelect = True
    PopupMenu = PopupMenu1
    ReadOnly = True
    RowSelect = True
    ShowColumnHeaders = False
    ViewStyle = vsReport
    OnDragDrop = ListView1DragDrop
    OnDragOver = ListView1DragOver
    OnSelectItem = ListView1SelectItem
  end
  object ImageList1: TIdeImageList
    ImageNames.Strings = (
      'Collections\Add'
      'Collections\Delete'
      'Collections\MoveUp'
      'Collections\MoveDown')
  end
  inherited ActionList1: TActionList
    Images = ImageList1
    object AddCmd: TAction
      Caption = '&Add New'
      Hint = 'Add New'
      ImageIndex = 0
      ShortCut = 45
      OnExecute = AddClick
      OnUpdate = AddCmdUpdate
    end
    object DeleteCmd: TAction
      Caption = '&Delete'
      Hint = 'Delete Selected'
      ImageIndex = 1
      ShortCut = 46
      OnExecute = DeleteClick
      OnUpdate = DeleteCmdUpdate
    end
    object MoveUpCmd: TAction
      Caption = 'Move &Up'
      Hint = 'Move Selected Item(s) Up'
      ImageIndex = 2
      ShortCut = 16422
      OnExecute = MoveUpClick
      OnUpdate = MoveUpCmdUpdate
    end
    object MoveDownCmd: TAction
      Caption = 'Move Dow&n'
      Hint = 'Move Selected Item(s) Down'
      ImageIndex = 3
      ShortCut = 16424
      OnExecute = MoveDownClick
      OnUpdate = MoveDownCmdUpdate
    end
    object SelectAllCmd: TAction
      Caption = 'Select &All'
      ShortCut = 16449
      OnExecute = SelectAllCommandExecute
      OnUpdate = SelectAllCommandUpdate
    end
  end
  inherited PopupMenu1: TPopupMenu
    object Add1: TMenuItem
      Action = AddCmd
    end
    object Delete1: TMenuItem
      Action = DeleteCmd
    end
    object MoveUp1: TMenuItem
      Action = MoveUpCmd
    end
    object MoveDown1: TMenuItem
      Action = MoveDownCmd
    end
    object N1: TMenuItem
      Caption = '-'
    end
    object SelectAll1: TMenuItem
      Action = SelectAllCmd
    end
  end
end
